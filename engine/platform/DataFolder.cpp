/*
 * Holds one process-wide data folder path, either set by the caller or worked out from the
 * environment on first use, and builds file paths on it. An empty optional means the default is
 * still to be resolved; Set and Path() fill it and Reset empties it, with folderMutex held. A
 * folder that cannot be created is logged, but its path stays in use.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {
std::mutex folderMutex;
// A local static is built on first call, so code running during static initialisation can use it.
std::optional<std::filesystem::path>& Current() {
    static std::optional<std::filesystem::path> current;
    return current;
}

// XDG asks that relative values be ignored, so only absolute ones count.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// Tries HOME, then the passwd entry, then the temporary folder; a relative HOME counts as unset.
std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnv("HOME")) return *home;
    // Services started without a login environment still have a passwd entry.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}
} // namespace

void DataFolder::Set(std::filesystem::path path) {
    std::lock_guard lock(folderMutex);
    Current() = std::move(path);
    Create(*Current());
}

void DataFolder::Reset() {
    std::lock_guard lock(folderMutex);
    Current().reset();
}

const std::filesystem::path& DataFolder::Path() {
    std::lock_guard lock(folderMutex);
    if (!Current()) {
        Current() = DefaultPath();
        Create(*Current());
    }
    return *Current();
}

std::filesystem::path DataFolder::DefaultPath() {
    if (auto dataHome = AbsoluteFromEnv("XDG_DATA_HOME")) return *dataHome / "tilvaro";
    return HomeFolder() / ".local" / "share" / "tilvaro";
}

std::filesystem::path DataFolder::File(std::string_view name) { return Path() / name; }

void DataFolder::Create(const std::filesystem::path& path) {
    std::error_code error;
    // An existing folder makes this return false without an error, so the error code is tested,
    // not the result.
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        std::string reason = error ? error.message() : "not a folder";
        Log::Error("[DataFolder] Create: cannot create " + path.string() + ": " + reason);
    }
}

} // namespace engine
