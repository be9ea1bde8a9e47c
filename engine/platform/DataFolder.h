#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder that holds everything the game keeps between runs: preferences,
// the save, journals. The app sets it once at start-up (from --data-dir);
// otherwise the XDG default is used. The folder is created when missing.
class DataFolder {
public:
    // Uses the given folder from now on and creates it (with parents).
    static void Set(std::filesystem::path path);

    // Forgets the override; the default is used (and created) on the next Path().
    static void Reset();

    static const std::filesystem::path& Path();

    // $XDG_DATA_HOME/tilvaro, else $HOME/.local/share/tilvaro.
    static std::filesystem::path DefaultPath();

    static std::filesystem::path File(std::string_view name);

private:
    static void Create(const std::filesystem::path& path);
};

} // namespace engine
