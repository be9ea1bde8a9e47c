#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"
#include "sdk/remoteconfig/RemoteConfigSdk.h"
#include "sdk/remoteconfig/RemoteConfigStore.h"

namespace sdk {

// Records "FetchAsync" {cache_expiration_seconds}, "ActivateAsync",
// "GetValue" {key} and "SetDefaults" {keys}. Fetches answer by the script
// "FetchAsync" on the calling thread: success delivers Delivered; a failure
// whose reason is Throttled or Pending ends the fetch in that state, any other
// reason as an error. Activation answers by the script "ActivateAsync" (a
// failure activates nothing).
class FakeRemoteConfig final : public RemoteConfigSdk {
public:
    static constexpr const char* Throttled = "Throttled";
    static constexpr const char* Pending = "Pending";

    engine::Task<engine::Unit> FetchAsync(std::chrono::seconds cacheExpiration) override;
    FetchInfo Info() const override { return info; }
    engine::Task<bool> ActivateAsync() override;
    ConfigValue GetValue(const std::string& key) const override;
    void SetDefaults(std::map<std::string, std::string> defaults) override;

    // What a successful fetch delivers.
    RemoteConfigStore::Values Delivered;
    // Reported by a throttled fetch.
    std::chrono::system_clock::time_point ThrottledEndTime{};
    // GetValue is const for its callers; the record of it is not.
    mutable CallRecorder Calls;
    FakeScript Script;

private:
    FetchInfo info;
    RemoteConfigStore store;
};

} // namespace sdk
