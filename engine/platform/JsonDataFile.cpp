/*
 * Loads and stores one JSON object in a file, and remembers when the file on disk must not be
 * replaced. Load sorts the outcome of FileSystem::Read and then of the JSON parser; content it
 * cannot use goes to SetAside. When the file can be neither read nor moved aside, its path is kept
 * in blocked, and Store and StoreLater refuse until a Load or SetAside clears it.
 */
#include "engine/platform/JsonDataFile.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"

namespace engine {

JsonDataFile::JsonDataFile(std::filesystem::path file, std::string owner, JsonLimits limits)
    : file(std::move(file)), owner(std::move(owner)), limits(limits) {}

std::filesystem::path JsonDataFile::Path() const { return file.is_absolute() ? file : DataFolder::Path() / file; }

JsonDataFile::Result JsonDataFile::Load() {
    using Read = FileReadResult::Outcome;
    const std::filesystem::path path = Path();
    FileReadResult read = FileSystem::Read(path, {.MaxBytes = limits.MaxBytes});
    Result result;
    switch (read.State) {
    case Read::Missing:
        blocked.clear();
        return result;
    case Read::Failed:
        blocked = path;
        result.State = Outcome::Unreadable;
        result.Problem = read.Problem;
        Log::Error(owner + " Load: " + path.filename().string() + " cannot be read (" + read.Problem +
                   "); starting from defaults and keeping the file");
        return result;
    case Read::Refused: return SetAside(read.Problem);
    case Read::Read: break;
    }
    JsonRead json = ReadBoundedJson(read.Bytes, limits);
    if (!json) return SetAside(json.Error);
    // Valid JSON of another kind is set aside as well: [1, 2] is reported as "it holds array, not
    // an object".
    if (!json.Value->is_object()) return SetAside(std::string("it holds ") + json.Value->type_name() + ", not an object");
    blocked.clear();
    result.State = Outcome::Loaded;
    result.Value = std::move(*json.Value);
    return result;
}

JsonDataFile::Result JsonDataFile::SetAside(std::string_view problem) {
    const std::filesystem::path path = Path();
    Result result;
    result.Problem = std::string(problem);
    std::optional<std::filesystem::path> aside = FileSystem::MoveAside(path, "damaged");
    const std::string what = owner + " Load: " + path.filename().string() + " is damaged (" + result.Problem + ")";
    if (!aside) {
        // The damaged file still has its name, so a store now would replace it.
        blocked = path;
        result.State = Outcome::Unreadable;
        Log::Error(what + " and cannot be moved aside; starting from defaults and keeping the file");
        return result;
    }
    // The name is free again, so storing is allowed.
    blocked.clear();
    result.State = Outcome::SetAside;
    result.Aside = *aside;
    Log::Error(what + "; it is kept as " + aside->filename().string() + " and defaults are used");
    return result;
}

bool JsonDataFile::Store(const nlohmann::json& value) {
    if (Blocked()) return false;
    // Dumps on one line; invalid UTF-8 is replaced by U+FFFD, where the default handler would
    // throw.
    return SaveWriter::Shared().WriteNow(Path(), value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonDataFile::StoreLater(const nlohmann::json& value) {
    if (Blocked()) return;
    SaveWriter::Shared().Submit(Path(), value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool JsonDataFile::Blocked() const {
    // Only once a later Load reads it, or finds it gone, may it be replaced.
    const std::filesystem::path path = Path();
    // The path is compared because a relative file moves with the data folder: the block holds
    // only for the folder where the read failed.
    if (blocked.empty() || blocked != path) return false;
    Log::Error(owner + " Store: " + path.filename().string() + " holds data that could not be read; it is not overwritten");
    return true;
}

} // namespace engine
