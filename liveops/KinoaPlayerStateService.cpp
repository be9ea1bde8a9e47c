/*
 * Fetches the player state from the LiveOps server, then lays the local player record over it.
 * Operator changes arrive through a handler and replace the state as a whole. The callbacks reach
 * the service through its singleton and report their end through a task source.
 */
#include "liveops/KinoaPlayerStateService.h"

#include "engine/core/Log.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/liveops/KinoaSdk.h"

engine::Task<engine::Unit> KinoaPlayerStateService::InitializeAsync() {
    sdk::SdkRegistry::Kinoa().SetStateChangedByOperatorHandler(
        [](const nlohmann::json& node) { KinoaPlayerStateService::Instance().OnPlayerStateChangedByOperator(node); });
    engine::TaskSource<engine::Unit> source;
    GetPlayerStateAsync().Then([source](const engine::Task<engine::Unit>& got) mutable {
        if (got.Failed()) {
            source.TrySetError(got.Error());
            return;
        }
        // Must follow the fetch, because the fetch replaces PlayerState as a whole and would wipe
        // out the record's values.
        KinoaPlayerStateService::Instance().Populate();
        source.TrySetResult({});
    });
    return source.GetTask();
}

engine::Task<engine::Unit> KinoaPlayerStateService::GetPlayerStateAsync() {
    auto& kinoa = sdk::SdkRegistry::Kinoa();
    engine::TaskSource<engine::Unit> source;
    // The player id is read here, so log-in has to come first.
    kinoa.GetStateAsync(kinoa.PlayerId()).Then([source](const auto& task) mutable {
        if (!task.Succeeded()) {
            source.TrySetError(task.Error());
            return;
        }
        const auto& response = task.Result();
        if (response.IsSuccessful() && response.Data && !response.Data->is_null()) {
            KinoaPlayerState state;
            state.FromJson(*response.Data);
            KinoaPlayerStateService::Instance().PlayerState = state;
            engine::Log::Info("[KinoaPlayerStateService] The Kinoa server Player State is available.");
        } else if (response.IsConnectionError()) {
            engine::Log::Info("[KinoaPlayerStateService] The Kinoa server Player State is not available: Connection error.");
        } else {
            engine::Log::Info(
                "[KinoaPlayerStateService] The Kinoa server Player State is not available: Get Player State request is failed.");
        }
        // A connection error or an unsuccessful answer also completes the task without an error
        // and leaves PlayerState as it was; only a failed SDK task is passed on as a failure.
        source.TrySetResult({});
    });
    return source.GetTask();
}

// The record wins for what it covers. Other members, such as UaNetwork, and boosters the record
// does not list keep the values they had.
void KinoaPlayerStateService::Populate() {
    const auto& secured = TilvaroUserData::Instance().SecuredData;
    PlayerState.SetLevel(secured.JourneyLevel);
    PlayerState.SkipAdTickets = secured.SkipAdTickets;
    PlayerState.NoAds = secured.HasBoughtNoAds;
    for (const auto& booster : secured.Boosters) PlayerState.UpdateBoosterValue(booster.Id, booster.Amount);
}

// Members missing from the node fall back to their defaults, as the new state starts empty. The
// approval follows once the change is in place, and its result is not awaited.
void KinoaPlayerStateService::OnPlayerStateChangedByOperator(const nlohmann::json& node) {
    KinoaPlayerState state;
    state.FromJson(node);
    PlayerState = state;
    sdk::SdkRegistry::Kinoa().ApproveStateChangesAsync();
}
