/*
 * Turns a relative asset name into a path under one root folder and reads or tests the file there.
 * Each lookup by name passes through Resolve, which checks the name on its text alone before
 * joining it to Root(). The root is searched for on first use and then cached, so SetRoot has to
 * drop the cache to take effect.
 */
#include "engine/platform/Assets.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {

namespace {
// Guards the two paths below. It is not recursive: FindRoot reads overrideRoot without locking
// because Root() already holds it.
std::mutex rootMutex;
std::filesystem::path overrideRoot;
std::optional<std::filesystem::path> cachedRoot;

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Refuses names that could reach outside the root.
bool IsConfined(std::string_view name) {
    // System calls stop at a NUL, so the path opened would differ from the one checked.
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    std::filesystem::path path(name);
    // Joining a rooted path with / would discard the assets root altogether.
    if (path.has_root_path()) return false;
    // Whole parts are compared: "a/../b" is refused although it stays inside, while "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path> ExecutableAssets() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return exe.parent_path() / "assets";
}
} // namespace

void Assets::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(rootMutex);
    overrideRoot = std::move(root);
    cachedRoot.reset();
}

std::filesystem::path Assets::Root() {
    std::lock_guard lock(rootMutex);
    if (!cachedRoot) cachedRoot = FindRoot();
    return *cachedRoot;
}

std::filesystem::path Assets::FindRoot() {
    if (!overrideRoot.empty()) {
        if (IsFolder(overrideRoot)) return overrideRoot;
        Log::Warning("[Assets] Root: " + overrideRoot.string() + " is not a folder; looking further");
    }
    if (const char* env = std::getenv("TILVARO_ASSETS"); env != nullptr && *env != '\0') {
        if (IsFolder(env)) return env;
        Log::Warning(std::string("[Assets] Root: TILVARO_ASSETS=") + env + " is not a folder; looking further");
    }
    if (auto beside = ExecutableAssets(); beside && IsFolder(*beside)) return *beside;
    // Last resort, returned without a folder test so that Root() has a value; if it is absent, the
    // lookups fail later.
    return std::filesystem::path(TILVARO_SOURCE_DIR) / "assets";
}

std::optional<std::filesystem::path> Assets::Resolve(std::string_view name, std::string_view operation) {
    if (!IsConfined(name)) {
        Log::Error("[Assets] " + std::string(operation) + ": refused asset name " + std::string(name));
        return std::nullopt;
    }
    return (Root() / name).lexically_normal();
}

std::optional<std::string> Assets::ReadText(std::string_view name) {
    std::optional<std::filesystem::path> path = Resolve(name, "ReadText");
    if (!path) return std::nullopt;
    std::error_code error;
    // A failed check also counts as missing here, since exists() then returns false.
    if (!std::filesystem::exists(*path, error)) {
        Log::Error("[Assets] ReadText: missing asset " + std::string(name));
        return std::nullopt;
    }
    // A package may link its assets into place.
    std::optional<std::string> text = FileSystem::ReadAll(*path, {.FollowLinks = true});
    if (!text) Log::Error("[Assets] ReadText: cannot read asset " + std::string(name));
    return text;
}

std::filesystem::path Assets::PathOf(std::string_view name) { return Resolve(name, "PathOf").value_or(std::filesystem::path()); }

bool Assets::Exists(std::string_view name) {
    std::optional<std::filesystem::path> path = Resolve(name, "Exists");
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

} // namespace engine
