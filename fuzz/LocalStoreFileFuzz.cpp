// The local store's file, local_store.json, as the store finds it when it
// starts: LocalStore::Initialize on whatever bytes are on disk.
//  - A file that does not read at all is kept aside byte for byte and the
//    store starts empty; nothing is written over it.
//  - A file with entries that break its rules is kept aside byte for byte as
//    well, and the file written back holds exactly the entries that read.
//  - A file that reads whole is left as it is.
//  - Every purchase left pending in a readable file is delivered once, and
//    nothing else; what is written reads back to the same entries.
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/tasks/MainThread.h"
#include "fuzz/support/FuzzSupport.h"
#include "sdk/store/LocalStore.h"
#include "sdk/store/LocalStoreFile.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using sdk::StoreSdk;

class Listener final : public StoreSdk::Listener {
public:
    void OnInitializeFailed(StoreSdk::InitializationFailureReason, const std::string&) override {}
    StoreSdk::PurchaseProcessingResult ProcessPurchase(const StoreSdk::Product& product) override {
        ++Delivered[product.Definition.Id];
        return StoreSdk::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const StoreSdk::Product&, StoreSdk::PurchaseFailureReason) override {}
    void OnInitialized() override { Initialized = true; }

    std::map<std::string, int> Delivered;
    bool Initialized = false;
};

std::optional<std::string> Read(const std::filesystem::path& path) { return engine::FileSystem::ReadAll(path); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::ClearScratchFolder();
    engine::MainThread::Clear();
    const std::string text(fuzz::Text(data, size));
    const std::filesystem::path file = engine::DataFolder::File(sdk::LocalStore::FileName);
    fuzz::Check(engine::FileSystem::WriteAtomic(file, text), "cannot write the input file");

    const sdk::LocalStoreFile::ReadResult read = sdk::LocalStoreFile::Read(text);
    auto store = std::make_shared<sdk::LocalStore>();
    auto listener = std::make_shared<Listener>();
    store->Initialize({}, listener);
    engine::MainThread::Drain();
    fuzz::Check(listener->Initialized, "the store did not start");

    const std::filesystem::path folder = file.parent_path();
    if (!read.Unreadable.empty()) {
        fuzz::Check(Read(folder / "local_store.json.unreadable-1") == text, "an unreadable file was not kept as it was");
        fuzz::Check(!std::filesystem::exists(file), "an unreadable file was left where the next save writes");
        fuzz::Check(listener->Delivered.empty(), "a purchase was made up from an unreadable file");
        return 0;
    }
    if (read.Malformed > 0) {
        fuzz::Check(Read(folder / "local_store.json.malformed-1") == text, "a file with malformed entries was not kept whole");
        fuzz::Check(Read(file) == sdk::LocalStoreFile::Write(read.Read), "the file written back is not what was read");
    } else {
        fuzz::Check(Read(file) == text, "a readable file was rewritten at the start");
    }
    for (const auto& [id, entry] : read.Read.Pending)
        fuzz::Check(listener->Delivered.count(id) == 1 && listener->Delivered.at(id) == 1,
                    "a pending purchase was not delivered exactly once");
    fuzz::Check(listener->Delivered.size() == read.Read.Pending.size(), "a purchase was delivered that was not pending");

    // What the store keeps reads back whole and the same.
    const sdk::LocalStoreFile::ReadResult again = sdk::LocalStoreFile::Read(sdk::LocalStoreFile::Write(read.Read));
    fuzz::Check(again.Unreadable.empty() && again.Malformed == 0, "a written file does not read back whole");
    fuzz::Check(again.Read == read.Read, "the entries change from one start to the next");
    return 0;
}
