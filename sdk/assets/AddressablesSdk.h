#pragma once

#include "engine/net/WebRequestOptions.h"
#include "engine/tasks/Task.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace sdk {

// The addressable asset system as the offers package calls it: content
// catalogs that map an address to a location, extra catalogs loaded from a
// URL, a function that turns a location's id into the one actually loaded, a
// hook that may change every web request before it is sent, loads of one
// asset by address, and handles that are released. Assets are data only: a
// load yields the asset's JSON document, which the caller reads for itself.
// Main thread only; tasks complete on the main thread.
class AddressablesSdk {
public:
    // One load. The task yields the loaded document (a catalog's own text for a catalog).
    struct Handle {
        uint64_t Id = 0;
        engine::Task<nlohmann::json> Done;
    };
    using IdTransform = std::function<std::string(const std::string& internalId)>;
    using RequestHook = std::function<void(engine::WebRequestOptions& request)>;

    virtual ~AddressablesSdk() = default;

    virtual void SetInternalIdTransform(IdTransform transform) = 0;
    virtual void SetWebRequestOverride(RequestHook hook) = 0;
    // Reads the build's own catalog; later calls complete at once.
    virtual engine::Task<engine::Unit> InitializeAsync() = 0;
    // Adds the catalog at `url` to the addresses known. The handle is kept by the caller.
    virtual Handle LoadContentCatalogAsync(const std::string& url) = 0;
    virtual Handle LoadAssetAsync(const std::string& address) = 0;
    // A handle that was made here and not yet released.
    virtual bool IsValid(const Handle& handle) const = 0;
    virtual void Release(const Handle& handle) = 0;
};

} // namespace sdk
