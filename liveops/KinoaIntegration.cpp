/*
 * Runs the LiveOps start-up as a chain of asynchronous steps and gives the game one entry point
 * for events and eligibility. The order is SDK, player log-in, player state, session, then
 * messaging and the start-session event if the session opened, and finally the feature settings. A
 * failing step ends the chain and faults the task that all callers of InitializeAsync share.
 * InitCompleted is set only at the end of the chain, and work that needs it waits for that.
 */
#include "liveops/KinoaIntegration.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "liveops/KinoaFeaturesSettingsService.h"
#include "liveops/KinoaGameEventsService.h"
#include "liveops/KinoaGameSessionService.h"
#include "liveops/KinoaMessagingService.h"
#include "liveops/KinoaPlayerAccountService.h"
#include "liveops/KinoaPlayerStateService.h"
#include "liveops/KinoaSdkInitService.h"
#include "sdk/core/SdkRegistry.h"
#include "services/FirebaseManager.h"

#include <exception>
#include <memory>

namespace {
engine::Ticks Now() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->Clock().MonotonicTicks() : 0;
}

// Runs one step of the start-up; an exception faults the whole sequence.
template <class T>
void Step(engine::TaskSource<engine::Unit> sequence, const engine::Task<T>& task,
          std::function<void(const engine::Task<T>&)> next) {
    // The callback holds its own copies of sequence and next, since Step returns before the task
    // is done. After a failure next is not called, so no later step starts.
    task.Then([sequence, next](const engine::Task<T>& done) mutable {
        if (done.Failed()) {
            engine::Log::Error("[KinoaIntegration] InitializeAsync: " + done.Error());
            sequence.TrySetError(done.Error());
            return;
        }
        try {
            next(done);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[KinoaIntegration] InitializeAsync: ") + e.what());
            sequence.TrySetError(e.what());
        }
    });
}
} // namespace

engine::Task<engine::Unit> KinoaIntegration::InitializeAsync() {
    // The sequence runs once per launch.
    if (initializeStarted) return initializeTask;
    // Set before the first step runs, so a call made during the start-up gets the same task and
    // not a second sequence.
    initializeStarted = true;
    engine::TaskSource<engine::Unit> sequence;
    initializeTask = sequence.GetTask();
    const engine::Ticks started = Now();
    Step<engine::Unit>(sequence, KinoaSdkInitService::Instance().InitializeAsync(), [sequence, started](const auto&) {
        KinoaPlayerAccountService::Instance().LogInPlayer();
        Step<engine::Unit>(sequence, KinoaPlayerStateService::Instance().InitializeAsync(), [sequence, started](const auto&) {
            Step<bool>(sequence, KinoaGameSessionService::Instance().OpenSessionAsync(), [sequence, started](const auto& opened) {
                // The tail shared by both branches below: it downloads the settings and completes
                // the sequence.
                auto settings = [sequence, started]() {
                    Step<KinoaFeaturesSettingsService::Download>(
                        sequence, KinoaFeaturesSettingsService::Instance().SmartDownloadAsync(),
                        [sequence, started](const auto&) mutable {
                            // Done before the result is set, so whoever waits on the task already
                            // finds InitCompleted true and the settings applied.
                            KinoaIntegration::Instance().Complete(started);
                            sequence.TrySetResult({});
                        });
                };
                // Messages only come with an open session; the settings are asked for either way.
                if (!opened.Result()) {
                    settings();
                    return;
                }
                // Messaging is initialized before the event is sent, because the answer's inbox
                // messages are delivered to it straight away.
                Step<engine::Unit>(sequence, KinoaMessagingService::Instance().InitializeAsync(), [sequence, settings](const auto&) {
                    Step<engine::Unit>(sequence, KinoaGameEventsService::Instance().SendStartSessionEvent(),
                                       [settings](const auto&) { settings(); });
                });
            });
        });
    });
    return initializeTask;
}

void KinoaIntegration::Complete(engine::Ticks started) {
    // The division turns microsecond ticks into milliseconds: a difference of 2,500,000 gives
    // 2500.
    lastInitMilliseconds = (Now() - started) / 1000;
    InitCompleted = true;
    const std::string playerId = KinoaPlayerAccountService::Instance().ActivePlayerID();
    FirebaseManager::SetUserProperty("player_id", playerId);
    FirebaseManager::LogCrashlytics("Init Kinoa completed. Take " + std::to_string(lastInitMilliseconds) + " ms");
    if (ApplyFeatureSettings) ApplyFeatureSettings();
    // Kept in the record; saved with the next save made anywhere.
    if (!playerId.empty()) TilvaroUserData::Instance().UserId = playerId;
}

// The first network wins: once the state holds one, later calls neither change it nor send the
// event. Before the start-up has completed, the update is put off and checked for on each frame.
void KinoaIntegration::UpdateUANetwork(const std::string& network) {
    auto apply = [network] {
        auto& state = KinoaPlayerStateService::Instance().PlayerState;
        // Tested inside apply, not on entry, because the state may be filled while the update
        // waits.
        if (!state.UaNetwork.empty()) return;
        state.UaNetwork = network;
        KinoaGameEventsService::Instance().SendCustomEvent("ua_network", "network", AnalyticsParameters::Value(network));
    };
    if (InitCompleted) {
        apply();
        return;
    }
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return;
    // Shared because the callback has to cancel its own schedule, and the handle is only assigned
    // after the callback has been created.
    auto handle = std::make_shared<engine::ScheduleHandle>();
    *handle = runtime->GetScheduler().EachFrame([apply, handle] {
        if (!KinoaIntegration::Instance().InitCompleted) return;
        handle->Cancel();
        apply();
    });
}

void KinoaIntegration::SendLevelUpEvent(int level) {
    // The level goes into the state first, because the event is sent with that state and the two
    // must agree.
    KinoaPlayerStateService::Instance().PlayerState.SetLevel(level);
    KinoaGameEventsService::Instance().SendLevelUpEvent(level);
}

void KinoaIntegration::SendCollectedResourceEvent(const sdk::InAppMessage& message) {
    KinoaGameEventsService::Instance().SendCollectedResourceEvent(message);
}

// Reports failures as a status, not as a task error: a request that did not succeed becomes
// ResponseFailed with processed false.
engine::Task<KinoaIntegration::EligibilityUse> KinoaIntegration::UseInboxMessageEligibilityAsync(sdk::InAppMessagePtr message) {
    engine::TaskSource<EligibilityUse> result;
    // Without a limit there is no use to take, so the service is not asked; the answer is Success,
    // but not processed.
    if (!message || !message->HasEligibilityLimit()) {
        result.TrySetResult({false, sdk::KinoaSdk::ResponseStatus::Success});
        return result.GetTask();
    }
    sdk::SdkRegistry::Kinoa().UseInboxMessageEligibilityAsync(*message).Then([result, message](const auto& task) mutable {
        if (!task.Succeeded()) {
            result.TrySetResult({false, sdk::KinoaSdk::ResponseStatus::ResponseFailed});
            return;
        }
        const auto& response = task.Result();
        if (response.IsSuccessful() && response.Data) {
            // Brings the shared message up to the service's count before the result is set, so a
            // caller's check for remaining uses sees the new value. Processed can be false here
            // although the status is Success.
            message->SetLocalEligibility(response.Data->ActualEligibility);
            result.TrySetResult({response.Data->Processed, response.Status});
            return;
        }
        result.TrySetResult({false, response.Status});
    });
    return result.GetTask();
}

void KinoaIntegration::UseInboxMessageEligibilityAsync(
    sdk::InAppMessagePtr message, std::function<void(bool processed, sdk::KinoaSdk::ResponseStatus status)> callback) {
    UseInboxMessageEligibilityAsync(std::move(message)).Then([callback](const engine::Task<EligibilityUse>& task) {
        // The request is sent even without a callback; only its answer is dropped.
        if (!callback) return;
        if (task.Succeeded()) callback(task.Result().Processed, task.Result().Status);
        else callback(false, sdk::KinoaSdk::ResponseStatus::ResponseFailed);
    });
}
