/*
 * Sends each log line to the registered captures and then, if echo is on, to stderr. A LogCapture
 * registers itself on construction and leaves on destruction, storing copies of the lines in
 * between. One mutex guards the list of captures and another, in each capture, guards its lines.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> enabled{true};
std::atomic<bool> echo{true};
std::mutex capturesMutex;
// A function-local static, so the list exists even when something registers during static
// initialisation.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // Turning the log off silences captures as well, whereas turning echo off affects stderr
    // alone.
    if (!enabled.load(std::memory_order_relaxed)) return;
    {
        // Held while the captures are called, so a capture being destroyed on another thread waits
        // in RemoveCapture until this line is delivered. The order is always this lock, then the
        // capture's own; Add must not log, or it would lock this mutex twice.
        std::lock_guard lock(capturesMutex);
        for (LogCapture* capture : Captures()) capture->Add(level, text);
    }
    if (echo.load(std::memory_order_relaxed)) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetEnabled(bool value) { enabled = value; }
bool Log::IsEnabled() { return enabled; }
void Log::SetEcho(bool value) { echo = value; }

void Log::AddCapture(LogCapture* capture) {
    std::lock_guard lock(capturesMutex);
    Captures().push_back(capture);
}

void Log::RemoveCapture(LogCapture* capture) {
    std::lock_guard lock(capturesMutex);
    auto& list = Captures();
    list.erase(std::remove(list.begin(), list.end(), capture), list.end());
}

LogCapture::LogCapture() { Log::AddCapture(this); }
LogCapture::~LogCapture() { Log::RemoveCapture(this); }

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    // The lines are copied under the lock, so the caller's list stays unchanged while other
    // threads log.
    std::lock_guard lock(mutex);
    return lines;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.Text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

} // namespace engine
