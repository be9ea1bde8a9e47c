#pragma once

#include "sdk/assets/AddressablesSdk.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {
class WebClient;
}

namespace sdk {

// Addressable assets for one machine. The build's catalog is the asset
// "offers/catalog.json"; remote catalogs and assets come over https (http on
// this machine only). A catalog is {"entries": {address: location}}; a
// location is a URL, or the name of a build asset for the build's catalog.
// Everything read is outside input: bounded in size and nesting, at most
// MaxEntries addresses a catalog; a malformed catalog or asset fails its load.
class LocalAddressables final : public AddressablesSdk {
public:
    static constexpr const char* BuildCatalog = "offers/catalog.json";
    static constexpr size_t MaxEntries = 1000;
    static constexpr size_t MaxAssetBytes = 256 * 1024;

    explicit LocalAddressables(engine::WebClient* client = nullptr, std::string buildCatalog = BuildCatalog);

    void SetInternalIdTransform(IdTransform transform) override { idTransform = std::move(transform); }
    void SetWebRequestOverride(RequestHook hook) override { requestHook = std::move(hook); }
    engine::Task<engine::Unit> InitializeAsync() override;
    Handle LoadContentCatalogAsync(const std::string& url) override;
    Handle LoadAssetAsync(const std::string& address) override;
    bool IsValid(const Handle& handle) const override { return handle.Id != 0 && live.count(handle.Id) > 0; }
    void Release(const Handle& handle) override { live.erase(handle.Id); }

    // The entries of a catalog document; none when it is not a catalog.
    static std::optional<std::map<std::string, std::string>> ReadCatalog(const nlohmann::json& document,
                                                                         std::string& problem);

private:
    struct State {
        std::map<std::string, std::string> Locations;
    };
    Handle Track(engine::Task<nlohmann::json> task);
    engine::Task<nlohmann::json> Download(const std::string& url, size_t maxBytes);
    static engine::Task<nlohmann::json> ReadBuildAsset(const std::string& name, size_t maxBytes);

    engine::WebClient* client;
    std::string buildCatalog;
    IdTransform idTransform;
    RequestHook requestHook;
    std::shared_ptr<State> state = std::make_shared<State>();
    engine::Task<engine::Unit> initialized;
    std::set<uint64_t> live;
    uint64_t nextId = 1;
};

} // namespace sdk
