// The local store's file, local_store.json in the data folder, as the store
// reads it when it initialises: owned products, purchases charged but not yet
// confirmed and the transaction count.
//  - A file that is not a JSON object is kept aside byte for byte and the
//    store starts empty; it is never overwritten.
//  - Whatever the file holds, the store initialises and answers for every
//    product of its catalogue without fault, and delivers each waiting
//    purchase at most once.
#include "engine/core/BoundedJson.h"
#include "engine/platform/FileSystem.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RemoteDocument.h"
#include "sdk/store/LocalStore.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace {

class CountingListener final : public sdk::StoreSdk::Listener {
public:
    void OnInitializeFailed(sdk::StoreSdk::InitializationFailureReason, const std::string&) override {}
    sdk::StoreSdk::PurchaseProcessingResult ProcessPurchase(const sdk::StoreSdk::Product& product) override {
        ++delivered[product.Definition.Id];
        return sdk::StoreSdk::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const sdk::StoreSdk::Product&, sdk::StoreSdk::PurchaseFailureReason) override {}
    void OnInitialized() override { initialized = true; }

    bool initialized = false;
    std::map<std::string, int> delivered;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::RemoteScene& scene = fuzz::RemoteScene::Get();
    fuzz::ClearScratchFolder();
    const std::string_view text = fuzz::Text(data, size);
    const std::filesystem::path file = fuzz::ScratchFolder() / "local_store.json";
    fuzz::Check(engine::FileSystem::WriteAtomic(file, text), "cannot write the input file");
    const engine::JsonRead read = engine::ReadBoundedJson(text, {.MaxBytes = 1u << 20});
    const bool object = read && read.Value->is_object();

    auto store = std::make_shared<sdk::LocalStore>();
    auto listener = std::make_shared<CountingListener>();
    using Type = sdk::StoreSdk::ProductType;
    store->Initialize({{"remove_ads", Type::NonConsumable}, {"vip", Type::Subscription}, {"coins", Type::Consumable}}, listener);
    for (int frame = 0; frame < 3 && !listener->initialized; ++frame) scene.Driver.Step();
    fuzz::Check(listener->initialized && store->IsInitialized(), "the store did not initialise");

    for (const char* id : {"remove_ads", "vip", "coins"}) {
        fuzz::Check(store->GetProduct(id) != nullptr, "a catalogue product is missing");
        store->GetSubscriptionInfo(id);
    }
    for (const auto& [id, times] : listener->delivered) fuzz::Check(times == 1, "a waiting purchase was delivered twice");
    if (!object) {
        fuzz::Check(!std::filesystem::exists(file), "an unusable file was left where the next save overwrites it");
        fuzz::Check(engine::FileSystem::ReadAll(fuzz::ScratchFolder() / "local_store.json.unreadable-1") == std::string(text),
                    "the unusable file was not kept as it was");
        fuzz::Check(listener->delivered.empty(), "purchases were made up from an unusable file");
    }
    return 0;
}
