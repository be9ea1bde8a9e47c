#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/config/GameConfigController.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/remoteconfig/RemoteConfigSdk.h"
#include "sdk/remoteconfig/RemoteConfigStore.h"
#include "support/FrameDriver.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// Remote configuration that has fetched and activated one document, the way
// the local service reads its source: a JSON object of key to text (other
// values kept as their JSON text).
class DocumentRemoteConfig final : public sdk::RemoteConfigSdk {
public:
    explicit DocumentRemoteConfig(sdk::RemoteConfigStore::Values values) {
        store.SetFetched(std::move(values));
        store.Activate();
    }
    engine::Task<engine::Unit> FetchAsync(std::chrono::seconds) override {
        engine::TaskSource<engine::Unit> source;
        source.TrySetResult({});
        return source.GetTask();
    }
    FetchInfo Info() const override { return {FetchStatus::Success, FetchFailureReason::Invalid, {}}; }
    engine::Task<bool> ActivateAsync() override {
        engine::TaskSource<bool> source;
        source.TrySetResult(false);
        return source.GetTask();
    }
    sdk::ConfigValue GetValue(const std::string& key) const override { return store.Get(key); }
    void SetDefaults(std::map<std::string, std::string> defaults) override { store.SetDefaults(std::move(defaults)); }

private:
    sdk::RemoteConfigStore store;
};

// A scene holding the remote-configuration holder (at its design-time values)
// and whatever else a target adds; built once per process.
class RemoteScene {
public:
    static RemoteScene& Get() {
        static RemoteScene scene;
        return scene;
    }

    // The document's values, or none when the service would refuse it.
    static std::optional<sdk::RemoteConfigStore::Values> Parse(std::string_view text) {
        std::string problem;
        return sdk::RemoteConfigStore::ParseDocument(text, problem);
    }

    // Back to the design-time values, then the document copied in as a successful fetch does.
    void Deliver(const sdk::RemoteConfigStore::Values& values) {
        Holder->LoadDesignDefaults();
        sdk::SdkRegistry::Install(std::make_shared<DocumentRemoteConfig>(values));
        Holder->ApplyRemoteConfigValues();
    }

    testing_support::FrameDriver Driver;
    engine::Scene* Scene = nullptr;
    GameConfigController* Holder = nullptr;

private:
    RemoteScene() {
        Scene = &Driver.LoadEmptyScene("Remote");
        Holder = &Scene->CreateObject("GameConfigController").AddComponent<GameConfigController>();
        Driver.Step();
    }
};

} // namespace fuzz
