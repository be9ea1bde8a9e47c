#pragma once

#include "engine/tasks/Task.h"
#include "sdk/remoteconfig/ConfigValue.h"

#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

// Firebase remote configuration as the game calls it: fetch (with a cache
// age), look at how the last fetch ended, activate the fetched values, read a
// value by key. Task continuations run on the main thread.
class RemoteConfigSdk {
public:
    enum class FetchStatus { Success, Failure, Pending };
    // Why the last fetch failed; Invalid while it has not failed.
    enum class FetchFailureReason { Invalid, Throttled, Error };

    struct FetchInfo {
        // Before any fetch has ended: Failure with reason Invalid.
        FetchStatus LastFetchStatus = FetchStatus::Failure;
        FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
        // Set when throttled: no fetch goes out before this.
        std::chrono::system_clock::time_point ThrottledEndTime{};
    };

    static std::string_view NameOf(FetchStatus status);
    static std::string_view NameOf(FetchFailureReason reason);

    virtual ~RemoteConfigSdk() = default;

    // Fetches the values without activating them. The task ends (succeeded or
    // failed) once Info() tells how the fetch went.
    virtual engine::Task<engine::Unit> FetchAsync(std::chrono::seconds cacheExpiration) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the fetched values the ones GetValue answers; true when fetched
    // values were waiting to be activated.
    virtual engine::Task<bool> ActivateAsync() = 0;
    // The active value, else the in-app default, else an empty static value.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    // In-app defaults; they replace earlier ones.
    virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
};

} // namespace sdk
