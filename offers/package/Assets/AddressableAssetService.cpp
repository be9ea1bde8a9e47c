/*
 * Brings offer templates from a remote source to the caller as handles. Each load first goes
 * through EnsureInitializedAsync, which installs the source's hooks, starts the asset system and
 * loads the remote catalog; loads that arrive meanwhile share its one task. The loaded JSON is
 * then parsed into a template and handed out with the asset system's handle. Callers own that
 * handle and must give it back through Release, while failed loads release their own.
 */
#include "offers/package/Assets/AddressableAssetService.h"

#include "offers/package/Assets/OfferTemplateReader.h"
#include "sdk/core/SdkRegistry.h"

#include <iostream>
#include <stdexcept>

namespace Pemrak::ExternalOffers::Assets {

std::function<void(const std::string&)> AddressableAssetService::ErrorLogger = [](const std::string& text) {
    std::cerr << "[AddressableAssetService] " << text << std::endl;
};

AddressableAssetService::AddressableAssetService(std::shared_ptr<IRemoteAssetSource> source,
                                                 std::optional<OfferAddressResolver> resolver)
    : _source(std::move(source)), _resolver(resolver ? std::move(*resolver) : OfferAddressResolver()) {
    // The parameter has already been moved from, so the member is what must be checked.
    if (!_source) throw std::invalid_argument("source");
}

engine::Task<engine::Unit> AddressableAssetService::EnsureInitializedAsync() {
    if (_initialized) return engine::Task<engine::Unit>::FromResult({});
    // A start is under way: joining its task keeps the catalog from being loaded twice.
    if (_initTask) return *_initTask;

    sdk::AddressablesSdk& assets = sdk::SdkRegistry::Addressables();
    // The source is shared with the hooks, which outlive this service inside the asset system.
    std::shared_ptr<IRemoteAssetSource> source = _source;
    // Ids the source does not own pass through unchanged, so the build's own assets load as
    // before.
    assets.SetInternalIdTransform([source](const std::string& id) { return source->Owns(id) ? source->TransformId(id) : id; });
    assets.SetWebRequestOverride([source](engine::WebRequestOptions& request) {
        if (source->Owns(request.Url)) source->Authorize(request);
    });

    engine::TaskSource<engine::Unit> done;
    _initTask = done.GetTask();
    // The callbacks hold this weak pointer instead of `this`; it expires together with the
    // service.
    std::weak_ptr<AddressableAssetService*> weak = self;
    auto fail = [weak, done](const std::string& message) mutable {
        // The task is forgotten before the error goes out, so a waiter that reacts by loading
        // again starts a new attempt instead of joining the failed one.
        if (!weak.expired()) (*weak.lock())->_initTask.reset();
        done.TrySetError(message);
    };
    assets.InitializeAsync().Then([weak, done, fail, source](const engine::Task<engine::Unit>& started) mutable {
        // Without a service there is nothing to mark as started, and waiters see a cancellation
        // rather than an error.
        if (weak.expired()) return done.TrySetCancelled(), void();
        if (!started.Succeeded()) return fail("Failed to initialize the asset system: " + started.Error());
        const std::optional<std::string> catalog = source->CatalogUrl();
        auto finish = [weak, done]() mutable {
            if (!weak.expired()) {
                AddressableAssetService& service = **weak.lock();
                service._initialized = true;
                service._initTask.reset();
            }
            done.TrySetResult({});
        };
        // A source without a remote catalog is ready as soon as the asset system is.
        if (!catalog) return finish();
        sdk::SdkRegistry::Addressables().LoadContentCatalogAsync(*catalog).Done.Then(
            [weak, fail, finish, url = *catalog](const engine::Task<nlohmann::json>& loaded) mutable {
                if (loaded.Succeeded()) return finish();
                const std::string message = "Failed to load content catalog: " + url;
                // The reporter belongs to the service and needs it alive; the static ErrorLogger
                // below does not.
                if (!weak.expired()) {
                    AddressableAssetService& service = **weak.lock();
                    if (service.ErrorReporter) service.ErrorReporter("asset_catalog_unavailable", message);
                }
                if (ErrorLogger) ErrorLogger(message + " (" + loaded.Error() + ")");
                fail(message);
            });
    });
    return *_initTask;
}

engine::Task<OfferAssetHandle> AddressableAssetService::LoadPopupAsync(const std::string& source, const std::string& eventId) {
    return LoadAsync(_resolver.ResolvePopup(source, eventId));
}

engine::Task<OfferAssetHandle> AddressableAssetService::LoadWidgetAsync(const std::string& source, const std::string& eventId) {
    return LoadAsync(_resolver.ResolveWidget(source, eventId));
}

engine::Task<OfferAssetHandle> AddressableAssetService::LoadAsync(const std::string& address) {
    if (address.empty()) return engine::Task<OfferAssetHandle>::FromError("address must be non-empty. (Parameter 'address')");
    engine::TaskSource<OfferAssetHandle> done;
    EnsureInitializedAsync().Then([done, address](const engine::Task<engine::Unit>& ready) mutable {
        // Cancellation becomes the plain error text "cancelled", so callers of a load have just
        // one kind of failure to handle.
        if (!ready.Succeeded()) return done.TrySetError(ready.IsCancelled() ? "cancelled" : ready.Error()), void();
        sdk::AddressablesSdk::Handle load = sdk::SdkRegistry::Addressables().LoadAssetAsync(address);
        // The callback captures the address and handle but not the service, so a load already
        // running can finish after the service is gone.
        load.Done.Then([done, address, load](const engine::Task<nlohmann::json>& loaded) mutable {
            sdk::AddressablesSdk& assets = sdk::SdkRegistry::Addressables();
            const std::string failure = "Failed to load asset at address: " + address;
            if (!loaded.Succeeded()) {
                // A failed load may still hold a valid handle, and since the caller never receives
                // it, it has to be released here.
                if (assets.IsValid(load)) assets.Release(load);
                if (ErrorLogger) ErrorLogger(failure + " (" + loaded.Error() + ")");
                return done.TrySetError(failure), void();
            }
            std::string problem;
            std::optional<OfferTemplate> read = OfferTemplateReader::Read(loaded.Result(), problem);
            if (!read) {
                // The asset did load but is no usable template, so its handle goes back too.
                if (assets.IsValid(load)) assets.Release(load);
                if (ErrorLogger) ErrorLogger(failure + " (" + problem + ")");
                return done.TrySetError(failure), void();
            }
            done.TrySetResult(OfferAssetHandle{address, std::make_shared<const OfferTemplate>(std::move(*read)), load});
        });
    });
    return done.GetTask();
}

void AddressableAssetService::Release(const OfferAssetHandle* handle) {
    if (handle == nullptr) return;
    sdk::AddressablesSdk& assets = sdk::SdkRegistry::Addressables();
    // A handle that is no longer valid is skipped, which makes a late release harmless.
    if (!assets.IsValid(handle->Internal)) return;
    assets.Release(handle->Internal);
}

} // namespace Pemrak::ExternalOffers::Assets
