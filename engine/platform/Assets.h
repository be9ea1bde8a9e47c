#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Read-only files shipped with the build, by relative name such as
// "settings/AppSettings.json". The root is looked up in this order: SetRoot(),
// $TILVARO_ASSETS, "assets" beside the executable, the source tree's "assets".
// Names are confined to the root: absolute names and ".." are refused.
class Assets {
public:
    // An empty path clears the override; either way the root is looked up again.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // Logs an error and returns nullopt for a missing, unreadable or refused name.
    static std::optional<std::string> ReadText(std::string_view name);

    // The file's path under the root; empty (logged) for a refused name.
    static std::filesystem::path PathOf(std::string_view name);

    // True when the name is a file under the root.
    static bool Exists(std::string_view name);

private:
    static std::optional<std::filesystem::path> Resolve(std::string_view name, std::string_view operation);
    static std::filesystem::path FindRoot();
};

} // namespace engine
