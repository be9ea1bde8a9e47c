#pragma once

#include "engine/core/HookSlot.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tasks/Task.h"
#include "foundation/core/Common/Singleton.h"
#include "sdk/liveops/KinoaSdk.h"

#include <functional>
#include <string>

// The facade of the LiveOps integration: the start-up sequence (SDK, log-in,
// player state, session, feature settings), the acquisition network and the
// level-up event.
class KinoaIntegration : public Common::Singleton<KinoaIntegration> {
public:
    // False until the start-up ran to its end; never reset.
    bool InitCompleted = false;

    // Takes the downloaded feature settings into the design data at the end
    // of start-up; installed with the LiveOps seams.
    static inline engine::HookSlot<void()> ApplyFeatureSettings{"KinoaIntegration::ApplyFeatureSettings", "liveops"};

    struct EligibilityUse {
        bool Processed = false;
        sdk::KinoaSdk::ResponseStatus Status = sdk::KinoaSdk::ResponseStatus::Success;
    };

    engine::Task<engine::Unit> InitializeAsync();
    // Once start-up has completed, stores the network when the state holds none and sends "ua_network".
    void UpdateUANetwork(const std::string& network);
    void SendLevelUpEvent(int level);
    void SendCollectedResourceEvent(const sdk::InAppMessage& message);
    // Uses one eligibility of the message on the service and keeps the
    // service's count on the message. A message without a limit answers (false,
    // Success) without a call.
    engine::Task<EligibilityUse> UseInboxMessageEligibilityAsync(sdk::InAppMessagePtr message);
    void UseInboxMessageEligibilityAsync(sdk::InAppMessagePtr message,
                                         std::function<void(bool processed, sdk::KinoaSdk::ResponseStatus status)> callback);

    // Milliseconds the last start-up took.
    int64_t LastInitMilliseconds() const { return lastInitMilliseconds; }

private:
    void Complete(engine::Ticks started);

    int64_t lastInitMilliseconds = 0;
    bool initializeStarted = false;
    engine::Task<engine::Unit> initializeTask;
    engine::ScheduleHandle uaNetworkWait;
};
