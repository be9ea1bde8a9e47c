#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File operations the game's own data relies on. A write either replaces the
// whole file or leaves the previous one untouched, even if the process dies
// half-way; a file that cannot be read is kept aside, never overwritten.
class FileSystem {
public:
    // Writes to a temporary file next to the target, syncs it, renames it over
    // the target and syncs the folder. Logs and returns false on any failure.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data);

    // The whole file as bytes; nullopt when it is missing or not a readable file.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);

    // Renames the file to "<name>.<tag>-N" with the first N that is free, e.g.
    // "prefs.json.unreadable-1". Never replaces an existing file. Returns the
    // new path, or nullopt (logged) when the file could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view tag);

    // Makes every following WriteAtomic fail just before its rename, as if the
    // process had stopped there; tests prove the previous file survives.
    static void SetFaultBeforeRenameForTests(bool fail);
};

} // namespace engine
