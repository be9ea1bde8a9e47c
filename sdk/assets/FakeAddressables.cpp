/*
 * Stands in for the asset system in tests: it records each call and lets Script decide how a load
 * ends. A load makes a task source, gives it to both a success and a failure answer, and returns
 * its task in a tracked handle. A handle counts as valid from Track until Release.
 */
#include "sdk/assets/FakeAddressables.h"

namespace sdk {

void FakeAddressables::SetInternalIdTransform(IdTransform transform) {
    Calls.Record("SetInternalIdTransform");
    // Kept for a test to inspect or call; LoadAssetAsync here looks up the plain address without
    // applying it.
    Transform = std::move(transform);
}

void FakeAddressables::SetWebRequestOverride(RequestHook hook) {
    Calls.Record("SetWebRequestOverride");
    Hook = std::move(hook);
}

engine::Task<engine::Unit> FakeAddressables::InitializeAsync() {
    Calls.Record("InitializeAsync");
    return engine::Task<engine::Unit>::FromResult({});
}

AddressablesSdk::Handle FakeAddressables::Track(engine::Task<nlohmann::json> task) {
    // Ids count up from 1 and are not reused, so a default handle with Id 0 is not valid.
    Handle handle{nextId++, std::move(task)};
    live.insert(handle.Id);
    return handle;
}

AddressablesSdk::Handle FakeAddressables::LoadContentCatalogAsync(const std::string& url) {
    Calls.Record("LoadContentCatalogAsync", {{"url", url}});
    engine::TaskSource<nlohmann::json> source;
    Script.Respond(
        "LoadContentCatalogAsync", [source]() mutable { source.TrySetResult(nlohmann::json::object()); },
        [source](const std::string& reason) mutable { source.TrySetError(reason); });
    return Track(source.GetTask());
}

AddressablesSdk::Handle FakeAddressables::LoadAssetAsync(const std::string& address) {
    Calls.Record("LoadAssetAsync", {{"address", address}});
    engine::TaskSource<nlohmann::json> source;
    Script.Respond(
        "LoadAssetAsync",
        [this, address, source]() mutable {
            // Assets is read when the answer runs, not when the load is asked for, and the lambda
            // uses this object, so it must still exist then.
            auto found = Assets.find(address);
            if (found == Assets.end()) source.TrySetError("no asset at address " + address);
            else source.TrySetResult(found->second);
        },
        [source](const std::string& reason) mutable { source.TrySetError(reason); });
    return Track(source.GetTask());
}

void FakeAddressables::Release(const Handle& handle) {
    Calls.Record("Release", {{"id", handle.Id}});
    live.erase(handle.Id);
}

} // namespace sdk
