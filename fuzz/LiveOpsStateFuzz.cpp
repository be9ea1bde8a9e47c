// The LiveOps stand-in's server file, liveops_state.json in the data folder:
// the stored state of each player, read again before every store.
//  - A file that is a JSON object keeps every other player's state as it was
//    when the current player's state is stored.
//  - Any other file is kept aside byte for byte, never silently rewritten,
//    and the store starts a new file.
#include "engine/core/BoundedJson.h"
#include "engine/platform/FileSystem.h"
#include "fuzz/support/FuzzSupport.h"
#include "sdk/core/JournalWriter.h"
#include "sdk/liveops/LocalKinoa.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    sdk::JournalWriter::Flush();
    fuzz::ClearScratchFolder();
    const std::string_view text = fuzz::Text(data, size);
    const std::filesystem::path file = fuzz::ScratchFolder() / sdk::LocalKinoa::StateFile;
    fuzz::Check(engine::FileSystem::WriteAtomic(file, text), "cannot write the input file");
    const engine::JsonRead before = engine::ReadBoundedJson(text, {.MaxBytes = 1u << 20});
    const bool object = before && before.Value->is_object();

    auto kinoa = std::make_shared<sdk::LocalKinoa>();
    kinoa->SetPlayerId("fuzz-player");
    sdk::PlayerState state;
    state.SetLevel(7);
    kinoa->SendLevelUpEvent(7, state);

    const std::optional<std::string> stored = engine::FileSystem::ReadAll(file);
    fuzz::Check(stored.has_value(), "no state was stored");
    const engine::JsonRead after = engine::ReadBoundedJson(*stored, {.MaxBytes = 2u << 20});
    fuzz::Check(after && after.Value->is_object(), "the stored file does not read back");
    fuzz::Check((*after.Value)["fuzz-player"]["Level"] == 7, "the player's state was not stored");
    if (object) {
        for (const auto& [id, value] : before.Value->items())
            if (id != "fuzz-player")
                fuzz::Check(after.Value->contains(id) && (*after.Value)[id] == value, "another player's state was lost");
    } else {
        fuzz::Check(after.Value->size() == 1, "states were made up from an unusable file");
        fuzz::Check(engine::FileSystem::ReadAll(fuzz::ScratchFolder() / "liveops_state.json.damaged-1") == std::string(text),
                    "the unusable file was not kept as it was");
    }
    return 0;
}
