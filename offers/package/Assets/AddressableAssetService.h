#pragma once

#include "engine/tasks/Task.h"
#include "offers/package/Assets/IRemoteAssetSource.h"
#include "offers/package/Assets/OfferAddressResolver.h"
#include "offers/package/Assets/OfferAssetHandle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Pemrak::ExternalOffers::Assets {

// Loads offer templates through the addressable asset system: once, lazily,
// it hooks the system's location ids and web requests to the source, loads
// the source's remote catalog, then loads one template per address. A failed
// start is forgotten, so the next load tries again.
class AddressableAssetService {
public:
    using ErrorReporterFn = std::function<void(const std::string& key, const std::string& message)>;
    // Shared by all services; the facade points it at the game's log.
    static std::function<void(const std::string& text)> ErrorLogger;

    ErrorReporterFn ErrorReporter;

    // Throws std::invalid_argument naming "source" without one.
    AddressableAssetService(std::shared_ptr<IRemoteAssetSource> source, std::optional<OfferAddressResolver> resolver);

    engine::Task<OfferAssetHandle> LoadPopupAsync(const std::string& source, const std::string& eventId);
    engine::Task<OfferAssetHandle> LoadWidgetAsync(const std::string& source, const std::string& eventId);
    engine::Task<OfferAssetHandle> LoadAsync(const std::string& address);
    void Release(const OfferAssetHandle* handle);
    void SetToken(const std::string& token) { _source->SetToken(token); }
    engine::Task<engine::Unit> EnsureInitializedAsync();

    const IRemoteAssetSource& Source() const { return *_source; }
    const OfferAddressResolver& Resolver() const { return _resolver; }
    bool IsInitialized() const { return _initialized; }

private:
    std::shared_ptr<IRemoteAssetSource> _source;
    OfferAddressResolver _resolver;
    std::optional<engine::Task<engine::Unit>> _initTask;
    bool _initialized = false;
    // Answers after the service is gone touch nothing.
    std::shared_ptr<AddressableAssetService*> self = std::make_shared<AddressableAssetService*>(this);
};

} // namespace Pemrak::ExternalOffers::Assets
