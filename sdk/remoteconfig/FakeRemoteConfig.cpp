/*
 * Remote configuration driven by a script: calls are recorded, fetch and activation take their
 * outcome from the script, and values live in a RemoteConfigStore. A fetch fills only the fetched
 * layer, so GetValue shows the new values after a successful ActivateAsync.
 */
#include "sdk/remoteconfig/FakeRemoteConfig.h"

namespace sdk {

engine::Task<engine::Unit> FakeRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    Calls.Record("FetchAsync", {{"cache_expiration_seconds", cacheExpiration.count()}});
    engine::TaskSource<engine::Unit> source;
    // Set before Respond, which may answer at once; set afterwards, it would overwrite the
    // outcome.
    info.LastFetchStatus = FetchStatus::Pending;
    info.LastFetchFailureReason = FetchFailureReason::Invalid;
    Script.Respond(
        "FetchAsync",
        [this, source]() mutable {
            // Delivered is copied when the answer runs, so it stays in place for later fetches.
            store.SetFetched(Delivered);
            info.LastFetchStatus = FetchStatus::Success;
            source.TrySetResult({});
        },
        [this, source](const std::string& reason) mutable {
            // The task fails here too, though the status stays Pending and the reason Invalid.
            if (reason == Pending) {
                info.LastFetchStatus = FetchStatus::Pending;
            } else {
                info.LastFetchStatus = FetchStatus::Failure;
                info.LastFetchFailureReason = reason == Throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
                if (reason == Throttled) info.ThrottledEndTime = ThrottledEndTime;
            }
            source.TrySetError(reason);
        });
    return source.GetTask();
}

engine::Task<bool> FakeRemoteConfig::ActivateAsync() {
    Calls.Record("ActivateAsync");
    engine::TaskSource<bool> source;
    // Activate runs only on success, so after a failure the fetched values still wait.
    Script.Respond(
        "ActivateAsync", [this, source]() mutable { source.TrySetResult(store.Activate()); },
        [source](const std::string& reason) mutable { source.TrySetError(reason); });
    return source.GetTask();
}

ConfigValue FakeRemoteConfig::GetValue(const std::string& key) const {
    Calls.Record("GetValue", {{"key", key}});
    return store.Get(key);
}

void FakeRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& entry : defaults) keys.push_back(entry.first);
    Calls.Record("SetDefaults", {{"keys", keys}});
    store.SetDefaults(std::move(defaults));
}

} // namespace sdk
