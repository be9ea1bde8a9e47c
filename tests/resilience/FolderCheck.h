#pragma once

#include "resilience/SaveJournal.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace resilience {

// What the data folder of a killed game must look like, read with the game's
// own readers: every file the game replaces holds exactly the bytes of its last
// completed replacement or of the one the kill caught in flight (never older,
// never torn), the preferences read back to those very bytes, the player record
// reads without damage and holds what the game had in memory when it saved,
// and nothing was set aside as unreadable.
class FolderCheck {
public:
    // A file as a launch finds it.
    struct FileState {
        std::string Hash;
        // What the player record held ("-" for other files).
        std::string Digest = "-";
        bool operator==(const FileState&) const = default;
    };
    using Files = std::map<std::string, FileState>;

    struct Result {
        std::vector<std::string> Problems;
        // The folder's files as the next launch will find them.
        Files Now;
        bool Ok() const { return Problems.empty(); }
    };

    static constexpr const char* PreferencesFile = "prefs.json";

    // `before` is what the folder held when the killed launch started.
    static Result Check(const std::filesystem::path& folder, const SaveJournal& journal, const Files& before);
    // Names the game gives a file it could not read and kept aside.
    static bool IsSetAside(const std::string& fileName);
};

} // namespace resilience
