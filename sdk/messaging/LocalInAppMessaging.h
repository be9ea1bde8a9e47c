#pragma once

#include "sdk/messaging/InAppMessagingSdk.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

// The plug-in for one player on one machine: an operator drops campaign files
// (one flat JSON object of strings each, "*.json") into the folder
// "fiam_inbox" of the data folder, and each is delivered once, in name order.
// The folder is looked at when the plug-in starts and then every few seconds,
// on a worker thread; the names already delivered are kept in
// "fiam_inbox_delivered.json", so a restart does not deliver them again.
class LocalInAppMessaging final : public InAppMessagingSdk, public std::enable_shared_from_this<LocalInAppMessaging> {
public:
    static constexpr const char* InboxFolder = "fiam_inbox";
    static constexpr const char* DeliveredFile = "fiam_inbox_delivered.json";
    static constexpr double PollSeconds = 3;
    // A campaign file is a few hundred bytes; anything far larger is not one.
    static constexpr size_t MaxFileBytes = 64 * 1024;

    void Initialize(MessageHandler onMessage) override;
    void OnOk() override;
    void OnClose() override;

    // What one look at the inbox found: the texts to deliver, in name order.
    // Marks every new name as delivered, also a file that could not be read
    // (logged once). Blocking; worker threads only.
    static std::vector<std::string> CollectNew(const std::filesystem::path& dataFolder);

private:
    void ScheduleLook(double seconds);
    void Look();

    MessageHandler handler;
    bool started = false;
    std::atomic<bool> looking{false};
};

} // namespace sdk
