/*
 * Keeps typed settings in a map in memory and moves them between that map and one JSON file. Load
 * binds the path and fills the map through FileSystem::Read and PreferencesFormat::Read. Setters
 * and deletes touch the map alone; SaveTo turns the whole map into bytes for the shared
 * SaveWriter. When Load cannot read a file or move it aside, unreadableInPlace carries that to the
 * next save, which must free the place before writing.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PreferencesFormat.h"
#include "engine/platform/SaveWriter.h"

#include <system_error>

namespace engine {

namespace {
constexpr std::string_view AsideTag = "unreadable";

// Empty text counts as blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
} // namespace

Preferences::Preferences(std::filesystem::path file) { Load(std::move(file)); }

Preferences& Preferences::Instance() {
    static Preferences instance;
    return instance;
}

// Rebinds the one existing object, so references taken earlier now see the new file's values. The
// result of Load is not passed on; a failure shows in the log.
Preferences& Preferences::Open(const std::filesystem::path& file) {
    Instance().Load(file);
    return Instance();
}

Preferences& Preferences::Open() { return Open(DefaultFile()); }

std::filesystem::path Preferences::DefaultFile() { return DataFolder::File("prefs.json"); }

// Nothing is converted between types: after SetInt("volume", 3), GetFloat("volume", 1.f) finds the
// key, but get_if<float> gives null and the answer is 1.f.
template <class T> T Preferences::Get(std::string_view key, T defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }

float Preferences::GetFloat(std::string_view key, float defaultValue) const { return Get<float>(key, defaultValue); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
    // Caught here rather than at Save(), where the whole file would fail to write.
    if (!PreferencesFormat::IsUtf8(value)) {
        Log::Error("[Preferences] SetString: value of " + std::string(key) + " is not UTF-8; ignored");
        return;
    }
    Set(key, std::string(value));
}

// Replaces the old value together with its type. The key is checked for the same reason as a
// string value: one bad key would make PreferencesFormat::Write throw for the whole map.
void Preferences::Set(std::string_view key, Value value) {
    if (!PreferencesFormat::IsUtf8(key)) {
        Log::Error("[Preferences] Set: a key is not UTF-8; ignored");
        return;
    }
    values.insert_or_assign(std::string(key), std::move(value));
}

bool Preferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void Preferences::DeleteKey(std::string_view key) {
    // Erased through the iterator because std::map::erase takes no string_view key before C++23; a
    // missing key is left as a no-op.
    if (auto found = values.find(key); found != values.end()) values.erase(found);
}

void Preferences::DeleteAll() { values.clear(); }

bool Preferences::Save() { return SaveTo(false); }

bool Preferences::SaveNow() { return SaveTo(true); }

bool Preferences::SaveTo(bool wait) {
    if (file.empty()) {
        Log::Error("[Preferences] Save: no file bound");
        return false;
    }
    // An unreadable file that could not be moved at load time is retried now rather than lost.
    std::error_code error;
    if (unreadableInPlace && std::filesystem::exists(file, error)) {
        std::optional<std::filesystem::path> aside = FileSystem::MoveAside(file, AsideTag);
        if (!aside) {
            Log::Error("[Preferences] Save: " + file.string() + " holds unreadable data that cannot be moved aside; not saved");
            return false;
        }
        Log::Warning("[Preferences] Save: moved the unreadable " + file.string() + " to " + aside->string());
    }
    // Reached only when nothing unreadable holds the place any more, so later saves skip the move.
    unreadableInPlace = false;
    // Written by the save writer, off the frame; a failure is logged and told to the player there.
    if (wait) return SaveWriter::Shared().WriteNow(file, PreferencesFormat::Write(values));
    // The bytes are a snapshot made here, so later Set calls do not change what was handed over.
    // The true below means handed over, not written.
    SaveWriter::Shared().Submit(file, PreferencesFormat::Write(values));
    return true;
}

bool Preferences::Load(std::filesystem::path path) {
    // Bound before anything can fail: after a failed load the store is empty but can still be
    // saved to this path.
    file = std::move(path);
    values.clear();
    unreadableInPlace = false;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return true;
    FileReadResult read = FileSystem::Read(file, {.MaxBytes = PreferencesFormat::MaxFileBytes});
    // The file can vanish between the exists check and the read; that is still a missing file, not
    // an unreadable one.
    if (read.State == FileReadResult::Outcome::Missing) return true;
    if (!read) {
        SetAsideUnreadable(read.Problem);
        return false;
    }
    std::optional<std::string> text = std::move(read.Bytes);
    // Blank text would fail to parse as JSON and be set aside, so it is accepted before the parser
    // sees it.
    if (IsBlank(*text)) return true;
    std::string reason;
    std::optional<Values> parsed = PreferencesFormat::Read(*text, reason);
    if (!parsed) {
        SetAsideUnreadable(reason);
        return false;
    }
    // Assigned only after the whole file parsed, so a fault halfway leaves no partial set of
    // values.
    values = std::move(*parsed);
    return true;
}

void Preferences::SetAsideUnreadable(std::string_view reason) {
    std::optional<std::filesystem::path> aside = FileSystem::MoveAside(file, AsideTag);
    // SaveTo reads this flag to know that the old data still sits under the bound name.
    unreadableInPlace = !aside;
    const std::string what = "[Preferences] Load: " + file.string() + " cannot be read (" + std::string(reason) + ")";
    if (aside) {
        Log::Warning(what + "; moved to " + aside->string() + "; starting with defaults");
    } else {
        Log::Error(what + " nor moved aside; starting with defaults and keeping the file");
    }
}

} // namespace engine
