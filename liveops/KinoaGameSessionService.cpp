/*
 * Asks the SDK to open a session and turns its answer into a bool, kept in IsSessionActive so that
 * later calls return without a request.
 */
#include "liveops/KinoaGameSessionService.h"

#include "liveops/KinoaPlayerStateService.h"
#include "sdk/core/SdkRegistry.h"

engine::Task<bool> KinoaGameSessionService::OpenSessionAsync(std::optional<sdk::KinoaSdk::NetworkConfiguration> network) {
    if (IsSessionActive) return engine::Task<bool>::FromResult(true);
    engine::TaskSource<bool> source;
    sdk::SdkRegistry::Kinoa()
        .OpenSessionAsync(KinoaPlayerStateService::Instance().PlayerState, network.value_or(NetworkConfiguration))
        .Then([source](const auto& task) mutable {
            // Only a failed task becomes an error and leaves the flag alone; an unsuccessful
            // answer clears it and yields false.
            if (task.Failed()) {
                source.TrySetError(task.Error());
                return;
            }
            const bool opened = task.Succeeded() && task.Result().IsSuccessful();
            KinoaGameSessionService::Instance().IsSessionActive = opened;
            source.TrySetResult(opened);
        });
    return source.GetTask();
}
