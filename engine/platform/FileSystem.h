#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How a file is opened for reading. The game's own data is never read
// through a link (something else would be read, or written later) and never
// from a FIFO or device (start-up would hang on it); the assets may be linked
// into place by a package.
struct FileReadOptions {
    // No file of the game comes near this; a bigger one is not read at all.
    static constexpr size_t DefaultMaxBytes = 64u << 20;
    size_t MaxBytes = DefaultMaxBytes;
    bool FollowLinks = false;
};

struct FileReadResult {
    enum class Outcome {
        Missing, // nothing by that name
        Read,    // Bytes holds the whole file
        Refused, // a link, a folder, a FIFO or device, or over the size limit: not a file we read
        Failed   // a file that cannot be read now (permissions, I/O error)
    };
    Outcome State = Outcome::Missing;
    std::string Bytes;
    // Why it was refused or failed.
    std::string Problem;
    explicit operator bool() const { return State == Outcome::Read; }
};

struct FileAppendResult {
    bool Ok = false;
    // The file's size after the append (before it on failure, when known).
    uint64_t Size = 0;
    std::string Problem;
    // Set when the name holds something that is not a regular file (a link, a FIFO...).
    bool NotAFile = false;
};

// File operations the game's own data relies on. A write either replaces the
// whole file or leaves the previous one untouched, even if the process dies
// half-way; a file that cannot be read is kept aside, never overwritten.
class FileSystem {
public:
    // Writes to a temporary file next to the target, syncs it, renames it over
    // the target and syncs the folder. Logs and returns false on any failure,
    // with its reason in `problem` when given.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* problem = nullptr);

    static constexpr size_t DefaultMaxBytes = FileReadOptions::DefaultMaxBytes;
    using ReadOptions = FileReadOptions;
    using ReadResult = FileReadResult;
    using AppendResult = FileAppendResult;

    // Opens without following a final link and without blocking, checks that
    // what was opened is a regular file within the size limit, reads it whole.
    // A write of the same file handed to the SaveWriter is waited for first.
    static ReadResult Read(const std::filesystem::path& path, const ReadOptions& options = {});

    // The whole file as bytes; nullopt when it is missing or not read (see Read).
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, const ReadOptions& options = {});

    // Appends to a regular file, creating it when missing; never through a
    // link and never into a FIFO or device.
    static AppendResult Append(const std::filesystem::path& path, std::string_view data);

    // Renames the file to "<name>.<tag>-N" with the first N that is free, e.g.
    // "prefs.json.unreadable-1". Never replaces an existing file. Returns the
    // new path, or nullopt (logged) when the file could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view tag);

    // Makes every following WriteAtomic fail just before its rename, as if the
    // process had stopped there; tests prove the previous file survives.
    static void SetFaultBeforeRenameForTests(bool fail);
    // Makes every Read of this path fail as an I/O error would (root reads any
    // file, so permissions cannot stand in); an empty path ends it.
    static void SetReadFailureForTests(const std::filesystem::path& path);
};

} // namespace engine
