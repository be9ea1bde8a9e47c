#pragma once

#include "engine/core/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A JSON object the game keeps in a file of the data folder (auth.json,
// liveops_state.json, ...), handled like the save: read through the bounded
// reader without following links or opening FIFOs; a file that is damaged
// (not a regular file, over the limits, not a JSON object) is kept aside
// under a new name and reported once, and the caller starts from defaults; a
// file that cannot be read at the moment is never replaced.
class JsonDataFile {
public:
    enum class Outcome {
        Missing,   // no file yet: defaults
        Loaded,    // Value holds the file's object
        SetAside,  // the damaged file is kept as Aside: defaults
        Unreadable // the file is there but cannot be read now: defaults, and Store refuses
    };
    struct Result {
        Outcome State = Outcome::Missing;
        // An object: the file's when Loaded, else empty.
        nlohmann::json Value = nlohmann::json::object();
        std::string Problem;
        std::filesystem::path Aside;
    };

    // `file` relative to the data folder (resolved at each use) or absolute;
    // `owner` names the reader in the log ("[LocalKinoa]").
    JsonDataFile(std::filesystem::path file, std::string owner, JsonLimits limits = {});

    Result Load();
    // For content that parses but that the owner cannot use: sets the file aside as damaged.
    Result SetAside(std::string_view problem);
    // Replaces the file atomically, through the save writer (after any write
    // of it handed over before), and waits for the outcome: for worker
    // threads. False (logged) when the write failed or while a file that the
    // last Load could not read holds the place.
    bool Store(const nlohmann::json& value);
    // The same without waiting, for the main thread: the writer thread writes it.
    void StoreLater(const nlohmann::json& value);

    std::filesystem::path Path() const;

private:
    bool Blocked() const;

    std::filesystem::path file;
    std::string owner;
    JsonLimits limits;
    // The path whose file could not be read nor moved aside: writing would destroy it.
    std::filesystem::path blocked;
};

} // namespace engine
