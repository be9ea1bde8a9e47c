#pragma once

#include "engine/platform/JsonDataFile.h"
#include "engine/tasks/Task.h"
#include "sdk/liveops/KinoaSdk.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The operator's inbox of the local LiveOps stand-in: liveops_inbox.json in the
// data folder holds in-app messages ("Messages") and, optionally, an operator's
// change of the player state ("PlayerState"); the README gives the format.
// Opening the inbox answers its messages; from then on the file is looked at
// again every 2 s (game time, unscaled), always read on a worker thread, and
// messages that are new or changed go to the in-app handler, a new player
// state to the operator handler, on the main thread.
//
// The uses of each message's eligibility are counted in liveops_inbox_uses.json
// (kept across launches, set aside when damaged): a message is delivered with
// the uses left, and one whose uses are spent is not delivered at all.
class LocalKinoaInbox : public std::enable_shared_from_this<LocalKinoaInbox> {
public:
    static constexpr const char* InboxFile = "liveops_inbox.json";
    static constexpr const char* UsesFile = "liveops_inbox_uses.json";
    static constexpr double WatchSeconds = 2;
    static constexpr size_t MaxInboxBytes = 1u << 20;

    using OperatorHandler = std::function<void(const nlohmann::json& state)>;

    void SetInAppHandler(KinoaSdk::InAppHandler handler) { onInApp = std::move(handler); }
    void SetOperatorHandler(OperatorHandler handler) { onOperator = std::move(handler); }

    // The inbox's messages now; starts the watching.
    engine::Task<std::vector<InAppMessagePtr>> OpenAsync();
    // Uses one eligibility of the message when one is left; counted at once and kept.
    KinoaSdk::EligibilityAnswer Use(const InAppMessage& message);
    // Ends the watching (the stand-in is going away).
    void Stop() { stopped = true; }
    bool IsWatching() const { return opened && !stopped; }

private:
    struct Snapshot {
        bool Changed = false;
        std::vector<InAppMessage> Messages;
        std::optional<nlohmann::json> PlayerState;
        std::string Text;
    };
    struct Uses {
        std::map<std::string, int64_t> Count;
        std::string AppliedPlayerState;
    };

    // On a worker: the file when its text differs from `last`.
    static Snapshot Read(const std::string& last);
    static Uses ReadUses(engine::JsonDataFile& file);
    void StoreUses();
    // The messages to hand over: new or changed, with the uses left, spent ones left out.
    std::vector<InAppMessagePtr> Take(const Snapshot& snapshot);
    void ApplyPlayerState(const Snapshot& snapshot);
    void ScheduleCheck();
    void Check();

    KinoaSdk::InAppHandler onInApp;
    OperatorHandler onOperator;
    bool opened = false;
    bool stopped = false;
    bool checking = false;
    std::string lastText;
    // The file's own form of each message handed over, by Uuid.
    std::map<std::string, std::string> delivered;
    // The eligibility the file gives each message, by Uuid.
    std::map<std::string, int64_t> fileActual;
    Uses uses;
    std::shared_ptr<engine::JsonDataFile> usesFile =
        std::make_shared<engine::JsonDataFile>(UsesFile, "[LocalKinoa]", engine::JsonLimits{.MaxBytes = 1u << 20});
};

} // namespace sdk
