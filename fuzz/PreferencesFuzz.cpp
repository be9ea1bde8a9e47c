// The preferences file as the game opens it at start-up: Preferences::Load on
// whatever bytes are on disk.
//  - A file that loads saves again and reloads to the very same values.
//  - A file that does not load is kept aside byte for byte, never
//    overwritten, and the game starts from defaults.
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesFormat.h"
#include "fuzz/support/FuzzSupport.h"

#include <string>

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::optional<std::string> bytes = engine::FileSystem::ReadAll(path);
    fuzz::Check(bytes.has_value(), "a file the store wrote cannot be read back");
    return *bytes;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::ClearScratchFolder();
    const std::string_view text = fuzz::Text(data, size);
    const std::filesystem::path file = fuzz::ScratchFolder() / "player-prefs.json";
    fuzz::Check(engine::FileSystem::WriteAtomic(file, text), "cannot write the input file");

    engine::Preferences prefs;
    const bool loaded = prefs.Load(file);
    std::string reason;
    const std::optional<engine::Preferences::Values> parsed = engine::PreferencesFormat::Read(text, reason);

    if (!loaded) {
        fuzz::Check(!IsBlank(text) && !parsed, "a file that reads was refused");
        const std::filesystem::path aside = fuzz::ScratchFolder() / "player-prefs.json.unreadable-1";
        fuzz::Check(!std::filesystem::exists(file), "an unreadable file was left where the next save overwrites it");
        fuzz::Check(Contents(aside) == text, "the unreadable file was not kept as it was");
    } else if (!IsBlank(text)) {
        fuzz::Check(parsed.has_value(), "a file the reader refuses was loaded");
    }

    // What was loaded (nothing for a blank or refused file) survives a save and a restart unchanged.
    const engine::Preferences::Values expected = loaded && parsed ? *parsed : engine::Preferences::Values{};
    fuzz::Check(prefs.Save(), "the loaded store cannot be saved");
    const std::string saved = Contents(file);
    fuzz::Check(saved == engine::PreferencesFormat::Write(expected), "a save lost, changed or invented values");
    engine::Preferences reopened;
    fuzz::Check(reopened.Load(file), "a saved preferences file does not load");
    fuzz::Check(reopened.Save(), "a reloaded store cannot be saved");
    fuzz::Check(Contents(file) == saved, "values change from one restart to the next");
    return 0;
}
