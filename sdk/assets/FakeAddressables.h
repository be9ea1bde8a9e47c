#pragma once

#include "sdk/assets/AddressablesSdk.h"
#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"

#include <map>
#include <set>

namespace sdk {

// Records "SetInternalIdTransform", "SetWebRequestOverride", "InitializeAsync",
// "LoadContentCatalogAsync" {url}, "LoadAssetAsync" {address} and "Release"
// {id}; answers catalog and asset loads by the scripts of those names, an
// asset load with Assets[address] (a failure when there is none).
class FakeAddressables final : public AddressablesSdk {
public:
    void SetInternalIdTransform(IdTransform transform) override;
    void SetWebRequestOverride(RequestHook hook) override;
    engine::Task<engine::Unit> InitializeAsync() override;
    Handle LoadContentCatalogAsync(const std::string& url) override;
    Handle LoadAssetAsync(const std::string& address) override;
    bool IsValid(const Handle& handle) const override { return live.count(handle.Id) > 0; }
    void Release(const Handle& handle) override;

    std::map<std::string, nlohmann::json> Assets;
    IdTransform Transform;
    RequestHook Hook;
    CallRecorder Calls;
    FakeScript Script;

private:
    Handle Track(engine::Task<nlohmann::json> task);
    std::set<uint64_t> live;
    uint64_t nextId = 1;
};

} // namespace sdk
