#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

// The game's log. Callers write their own "[Class] Operation" prefix; the log only
// adds the level. It can be switched off as a whole (release builds do), and tests
// capture what was written with a LogCapture.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // When set, lines are also mirrored to stderr (default on).
    static void SetEcho(bool echo);

private:
    friend class LogCapture;
    static void AddCapture(class LogCapture* capture);
    static void RemoveCapture(class LogCapture* capture);
};

// Collects every line written while it lives. Safe to use from several threads.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

} // namespace engine
