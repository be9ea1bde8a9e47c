#pragma once

#include "sdk/remoteconfig/RemoteConfigSdk.h"
#include "sdk/remoteconfig/RemoteConfigStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class WebClient;
}

namespace sdk {

// Remote configuration for one player on one machine. The source is the
// "Source" setting of settings/remote_config.json: an http(s) URL answering a
// JSON object of key to text, or a JSON file of the same shape (a relative
// name is in the data folder; without the setting, "remote_config.json"
// there). Every fetch reads the source again. No source, a missing or
// unreadable file, an unreachable URL or an answer that is not such an object
// is a failure with one log line, and the values stay as they were.
class LocalRemoteConfig final : public RemoteConfigSdk {
public:
    static constexpr const char* SettingsName = "remote_config";
    static constexpr const char* DefaultSource = "remote_config.json";
    // Larger answers are not configuration; they are refused.
    static constexpr uintmax_t MaxBytes = 1u << 20;

    // Without `source`, the setting decides; an empty one means no source.
    // Without `client`, the game's web client is used.
    explicit LocalRemoteConfig(std::optional<std::string> source = std::nullopt, engine::WebClient* client = nullptr);

    engine::Task<engine::Unit> FetchAsync(std::chrono::seconds cacheExpiration) override;
    FetchInfo Info() const override { return state->Info; }
    engine::Task<bool> ActivateAsync() override;
    ConfigValue GetValue(const std::string& key) const override { return state->Store.Get(key); }
    void SetDefaults(std::map<std::string, std::string> defaults) override;

private:
    // Shared with answers still on their way, which drop out once it is gone.
    struct State {
        FetchInfo Info;
        RemoteConfigStore Store;
    };

    static void Succeed(State& state, engine::TaskSource<engine::Unit> source, RemoteConfigStore::Values values);
    static void Fail(State& state, engine::TaskSource<engine::Unit> source, const std::string& problem);
    static void Deliver(const std::weak_ptr<State>& weak, engine::TaskSource<engine::Unit> source,
                        std::optional<RemoteConfigStore::Values> values, std::string problem);
    void FetchFile(const std::string& path, engine::TaskSource<engine::Unit> source);
    void FetchUrl(const std::string& url, engine::TaskSource<engine::Unit> source);

    std::optional<std::string> configuredSource;
    engine::WebClient* client;
    double timeoutSeconds = 10;
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace sdk
