/*
 * Resolves addresses to JSON documents read from the build or downloaded from a URL.
 * InitializeAsync and LoadContentCatalogAsync fill one shared address map, and LoadAssetAsync
 * looks an address up there, transforms the location and picks the source by its form. An address
 * can be loaded only once its catalog has been merged, so callers wait for the catalog's task
 * first. The map sits behind a shared pointer that continuations hold weakly, which lets a read
 * finish after this object is gone.
 */
#include "sdk/assets/LocalAddressables.h"

#include "engine/core/BoundedJson.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Assets.h"
#include "engine/tasks/WorkerPool.h"
#include "sdk/core/ServiceUrl.h"

namespace sdk {

namespace {

bool IsUrl(const std::string& location) { return location.find("://") != std::string::npos; }

engine::JsonRead ReadDocument(std::string_view text, size_t maxBytes) {
    // Only the size limit is replaced; the other limits keep their defaults.
    engine::JsonLimits limits;
    limits.MaxBytes = maxBytes;
    return engine::ReadBoundedJson(text, limits);
}

} // namespace

LocalAddressables::LocalAddressables(engine::WebClient* webClient, std::string catalog)
    : client(webClient), buildCatalog(std::move(catalog)) {}

// Sets the problem text only when it returns nothing. A catalog whose "entries" object is empty is
// valid and gives an empty map.
std::optional<std::map<std::string, std::string>> LocalAddressables::ReadCatalog(const nlohmann::json& document,
                                                                                std::string& problem) {
    if (!document.is_object() || !document.contains("entries") || !document["entries"].is_object()) {
        problem = "not a catalog (no \"entries\" object)";
        return std::nullopt;
    }
    std::map<std::string, std::string> entries;
    for (const auto& [address, location] : document["entries"].items()) {
        // Checked before an entry is looked at, and only kept entries count. With 1000 already
        // kept, one more item fails the whole catalog, even an item that would have been skipped.
        if (entries.size() >= MaxEntries) {
            problem = "more than " + std::to_string(MaxEntries) + " entries";
            return std::nullopt;
        }
        // An entry with an empty address, or with a location that is empty or not text, is skipped
        // without failing the others.
        if (!address.empty() && location.is_string() && !location.get<std::string>().empty())
            entries[address] = location.get<std::string>();
    }
    return entries;
}

AddressablesSdk::Handle LocalAddressables::Track(engine::Task<nlohmann::json> task) {
    // Ids start at 1, so 0 stays free to mean a handle that was not made here.
    Handle handle{nextId++, std::move(task)};
    live.insert(handle.Id);
    return handle;
}

// Static, and the job captures only copies, so the read does not depend on this object staying
// alive.
engine::Task<nlohmann::json> LocalAddressables::ReadBuildAsset(const std::string& name, size_t maxBytes) {
    engine::TaskSource<nlohmann::json> source;
    // Off the frame: it is a file read.
    engine::WorkerPool::Shared().Enqueue([name, maxBytes, source]() mutable {
        std::optional<std::string> text = engine::Assets::ReadText(name);
        if (!text) {
            source.TrySetError("no build asset " + name);
            return;
        }
        engine::JsonRead read = ReadDocument(*text, maxBytes);
        if (read) source.TrySetResult(std::move(*read.Value));
        else source.TrySetError(name + ": " + read.Error);
    });
    return source.GetTask();
}

engine::Task<nlohmann::json> LocalAddressables::Download(const std::string& url, size_t maxBytes) {
    // Tested before anything else, so a refused URL reaches neither the hook nor the web client.
    if (auto refusal = ServiceUrl::Refusal(url)) return engine::Task<nlohmann::json>::FromError(*refusal);
    engine::WebRequestOptions request;
    request.Url = url;
    request.TimeoutSeconds = 15;
    if (requestHook) requestHook(request);
    // The hook adds headers; it may not point the request elsewhere.
    request.Url = url;
    engine::TaskSource<nlohmann::json> source;
    // Without a client from the constructor, the shared instance sends the request.
    engine::WebClient& web = client != nullptr ? *client : engine::WebClient::Instance();
    web.Send(std::move(request)).Then([source, maxBytes](const engine::Task<engine::WebResponse>& sent) mutable {
        // Three kinds of failure end the load in turn: no response at all, a response with a
        // failing status, and a body that does not parse within the limits.
        if (!sent.Succeeded()) {
            source.TrySetError(sent.IsCancelled() ? "cancelled" : sent.Error());
            return;
        }
        const engine::WebResponse& response = sent.Result();
        if (!response.Ok()) {
            source.TrySetError("HTTP " + std::to_string(response.StatusCode));
            return;
        }
        engine::JsonRead read = ReadDocument(response.Body, maxBytes);
        if (read) source.TrySetResult(std::move(*read.Value));
        else source.TrySetError(read.Error);
    });
    return source.GetTask();
}

engine::Task<engine::Unit> LocalAddressables::InitializeAsync() {
    // The task is stored before the read starts, so a second call made during the read shares it
    // and does not read the catalog again.
    if (initialized.IsValid()) return initialized;
    engine::TaskSource<engine::Unit> source;
    initialized = source.GetTask();
    // A build without a catalog is a normal case and counts as initialised, with no addresses of
    // its own.
    if (buildCatalog.empty() || !engine::Assets::Exists(buildCatalog)) {
        source.TrySetResult({});
        return initialized;
    }
    std::weak_ptr<State> weak = state;
    ReadBuildAsset(buildCatalog, engine::JsonLimits{}.MaxBytes).Then([weak, source](const engine::Task<nlohmann::json>& read) mutable {
        // A damaged build catalog leaves only the remote ones; the system still starts.
        std::string problem;
        // insert keeps keys that are already there. If a remote catalog has already set "a" to X,
        // a build catalog that finishes later with "a" as Y leaves X in place, so remote entries
        // win in either order.
        if (auto owner = weak.lock(); owner && read.Succeeded())
            if (auto entries = ReadCatalog(read.Result(), problem)) owner->Locations.insert(entries->begin(), entries->end());
        // Completed on every path, including a failed read, so nobody waiting on initialisation is
        // left hanging.
        source.TrySetResult({});
    });
    return initialized;
}

AddressablesSdk::Handle LocalAddressables::LoadContentCatalogAsync(const std::string& url) {
    engine::TaskSource<nlohmann::json> source;
    std::weak_ptr<State> weak = state;
    Download(url, engine::JsonLimits{}.MaxBytes).Then([weak, source](const engine::Task<nlohmann::json>& read) mutable {
        if (!read.Succeeded()) {
            source.TrySetError(read.Error());
            return;
        }
        std::string problem;
        auto entries = ReadCatalog(read.Result(), problem);
        if (!entries) {
            source.TrySetError(problem);
            return;
        }
        // A later catalog's entry replaces an earlier one of the same address.
        if (auto owner = weak.lock())
            for (auto& [address, location] : *entries) owner->Locations[address] = location;
        // Comes after the merge, so a caller that continues from this task can load the new
        // addresses straight away.
        source.TrySetResult(read.Result());
    });
    return Track(source.GetTask());
}

AddressablesSdk::Handle LocalAddressables::LoadAssetAsync(const std::string& address) {
    // An unknown address still gets a tracked handle, whose task has already failed, so callers
    // check and release it like any other.
    auto found = state->Locations.find(address);
    if (found == state->Locations.end())
        return Track(engine::Task<nlohmann::json>::FromError("no asset at address " + address));
    // The transform receives the location, not the address, and its result decides the source. It
    // may therefore turn a build asset's name into a URL, which is then downloaded.
    const std::string location = idTransform ? idTransform(found->second) : found->second;
    if (IsUrl(location)) return Track(Download(location, MaxAssetBytes));
    return Track(ReadBuildAsset(location, MaxAssetBytes));
}

} // namespace sdk
