/*
 * Delivers campaign files from a folder to the game by polling. Initialize starts the first look;
 * a worker collects the new texts, posts them to the main thread for the handler, and the next
 * look is scheduled from there. The record of delivered names lives on disk and is read anew when
 * a look finds candidate files, while one flag keeps looks from overlapping.
 */
#include "sdk/messaging/LocalInAppMessaging.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonDataFile.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/WorkerPool.h"
#include "sdk/core/SdkScheduler.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace sdk {
namespace {
constexpr const char* Tag = "[LocalInAppMessaging] ";

std::set<std::string> ReadDelivered(engine::JsonDataFile& file) {
    std::set<std::string> names;
    engine::JsonDataFile::Result read = file.Load();
    // The conditional yields a temporary, which the const reference keeps alive; a missing key
    // gives null, which the array test turns away.
    const nlohmann::json& list = read.Value.contains("Delivered") ? read.Value["Delivered"] : nlohmann::json();
    if (list.is_array())
        for (const auto& name : list)
            if (name.is_string()) names.insert(name.get<std::string>());
    return names;
}
} // namespace

std::vector<std::string> LocalInAppMessaging::CollectNew(const std::filesystem::path& dataFolder) {
    std::vector<std::string> texts;
    const std::filesystem::path inbox = dataFolder / InboxFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(inbox, error)) return texts;

    std::vector<std::string> names;
    // The error_code forms keep a folder that vanishes or cannot be listed from throwing; the
    // names gathered up to then are still used.
    for (std::filesystem::directory_iterator it(inbox, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || it->path().extension() != ".json") continue;
        names.push_back(name);
    }
    if (names.empty()) return texts;
    // Directory order is unspecified, hence the sort. It compares characters, so 10.json comes
    // before 2.json.
    std::sort(names.begin(), names.end());

    engine::JsonDataFile record(dataFolder / DeliveredFile, "[LocalInAppMessaging]");
    std::set<std::string> delivered = ReadDelivered(record);
    bool changed = false;
    for (const std::string& name : names) {
        // Names decide, not contents: an edited file under a delivered name is not sent again.
        if (delivered.count(name) > 0) continue;
        // Marked before reading, so an unreadable file is recorded too and does not bring a
        // warning at every look.
        delivered.insert(name);
        changed = true;
        engine::FileSystem::ReadOptions options;
        options.MaxBytes = MaxFileBytes;
        engine::FileSystem::ReadResult read = engine::FileSystem::Read(inbox / name, options);
        if (!read) {
            engine::Log::Warning(std::string(Tag) + "Skipped " + name + ": " +
                                 (read.Problem.empty() ? "not readable" : read.Problem));
            continue;
        }
        texts.push_back(std::move(read.Bytes));
    }
    if (changed) {
        nlohmann::json list = nlohmann::json::array();
        for (const std::string& name : delivered) list.push_back(name);
        record.Store({{"Delivered", std::move(list)}});
    }
    return texts;
}

void LocalInAppMessaging::Initialize(MessageHandler onMessage) {
    handler = std::move(onMessage);
    // A later call only replaces the handler; a second chain of looks is not started.
    if (started) return;
    started = true;
    Look();
}

void LocalInAppMessaging::OnOk() { engine::Log::Info(std::string(Tag) + "onOk"); }

void LocalInAppMessaging::OnClose() { engine::Log::Info(std::string(Tag) + "onClose"); }

void LocalInAppMessaging::ScheduleLook(double seconds) {
    std::weak_ptr<LocalInAppMessaging> self = weak_from_this();
    SdkScheduler::After(seconds, [self] {
        if (auto sdk = self.lock()) sdk->Look();
    });
}

void LocalInAppMessaging::Look() {
    // One look at a time; the disk is read off the frame.
    if (looking.exchange(true)) return;
    std::weak_ptr<LocalInAppMessaging> self = weak_from_this();
    const std::filesystem::path folder = engine::DataFolder::Path();
    engine::WorkerPool::Shared().Enqueue([self, folder] {
        std::vector<std::string> texts = CollectNew(folder);
        engine::MainThread::Post([self, texts = std::move(texts)] {
            auto sdk = self.lock();
            if (!sdk) return;
            // Cleared before the next look is scheduled, since Look returns at once while the flag
            // is set and the polling would end there.
            sdk->looking = false;
            for (const std::string& text : texts)
                if (sdk->handler) sdk->handler(text);
            sdk->ScheduleLook(PollSeconds);
        });
    });
}

} // namespace sdk
