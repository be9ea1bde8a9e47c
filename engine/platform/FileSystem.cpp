/*
 * Replaces, reads, appends to and moves aside files with POSIX calls, turning errno into text for
 * the caller or the log. A replacement goes through a temporary file in the target's folder: stale
 * ones are cleared, the new one is written and synced, renamed over the target, and then the
 * folder is synced. Reading and appending open first and then check the descriptor with fstat, so
 * the file tested is the file used. State shared between calls is atomic or behind a mutex.
 */
#include "engine/platform/FileSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/SaveWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
std::atomic<bool> faultBeforeRename{false};
std::atomic<unsigned> tempCounter{0};
std::mutex readFailureMutex;
std::filesystem::path readFailure;

// Call it before anything else can change errno; in a return statement the text is built before a
// FileHandle's destructor closes the file.
std::string ErrnoText() { return std::strerror(errno); }

// Closes on every path out of a function; Close() reports the error of an explicit close.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd(fd) {}
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return fd; }
    // The descriptor is forgotten even when close() fails: Linux has released the number by then,
    // and a second close could hit a file another thread has just opened.
    bool Close() {
        int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

bool WriteFully(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// For "save/prefs.json", pid 812 and counter 3 this gives "save/.prefs.json.tmp-812-3". The pid
// separates processes and the counter separates calls within one; RemoveUnfinishedWrites parses
// this form, so the two must change together. It lies beside the target because rename() does not
// cross file systems.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(tempCounter.fetch_add(1));
    return FolderOf(path) / name;
}

// A process killed while writing leaves its temporary file behind, and nothing
// else ever takes it up: the first replacement of the target in a later process
// removes those of writers that have ended (a live writer's pid answers kill 0).
void RemoveUnfinishedWrites(const std::filesystem::path& path) {
    static std::mutex cleanedMutex;
    static std::set<std::string> cleaned;
    {
        std::lock_guard lock(cleanedMutex);
        if (!cleaned.insert(path.string()).second) return;
    }
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* digits = name.c_str() + prefix.size();
        char* end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        // In ".prefs.json.tmp-812-3" strtol yields 812 and stops at the dash. Zero and negative
        // numbers are skipped because kill() takes them as process groups, and this process's own
        // files may still be in use.
        if (end == digits || *end != '-' || pid <= 0 || pid == ::getpid()) continue;
        // Only ESRCH proves the writer is gone; EPERM means it runs under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink(entry.path().c_str());
    }
}

// The rename must land on disk too, or a crash could bring back the old file.
// Returns the reason of a failure, empty on success.
std::string SyncFolder(const std::filesystem::path& folder) {
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.Get() < 0 || ::fsync(handle.Get()) != 0) return "folder fsync failed: " + ErrnoText();
    return {};
}

// Writes and syncs the temporary file; returns the reason of a failure, empty on success.
std::string WriteTemp(const std::filesystem::path& temp, const std::filesystem::path& target,
                      std::string_view data) {
    FileHandle handle(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (handle.Get() < 0) return "cannot create temporary file: " + ErrnoText();
    // A replaced file keeps its permissions.
    struct stat existing {};
    // The mask drops the file type bits and keeps the mode, e.g. 0100600 becomes 0600; fchmod is
    // not narrowed by the umask as the 0644 above is.
    if (::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(handle.Get(), existing.st_mode & 07777);
    if (!WriteFully(handle.Get(), data)) return "write failed: " + ErrnoText();
    // Has to precede the rename, or a crash could leave the target's name on incomplete data.
    if (::fsync(handle.Get()) != 0) return "fsync failed: " + ErrnoText();
    if (!handle.Close()) return "close failed: " + ErrnoText();
    return {};
}

// Keeps ASCII letters, digits, dash and underscore: "bad/json" becomes "bad_json", so a tag cannot
// point into another folder. An empty tag becomes "aside".
std::string SanitizedTag(std::string_view tag) {
    std::string result;
    for (char c : tag) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        result += plain ? c : '_';
    }
    return result.empty() ? "aside" : result;
}

// Renames without ever replacing the target, also on file systems that lack
// RENAME_NOREPLACE (a hard link fails when the name is taken). Returns 0 or the errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    // Both names exist at this point. If the old one cannot be removed, the new one is taken back,
    // so that the file keeps its old name.
    if (::unlink(from.c_str()) != 0) {
        int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}
} // namespace

bool FileSystem::WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* problem) {
    RemoveUnfinishedWrites(path);
    const std::filesystem::path temp = TempPathFor(path);
    // The reason is built before unlink() can change errno. After a successful rename the
    // temporary name is gone, so the unlink then finds nothing.
    auto fail = [&](const std::string& reason) {
        ::unlink(temp.c_str());
        Log::Error("[FileSystem] WriteAtomic: " + path.string() + ": " + reason);
        if (problem != nullptr) *problem = reason;
        return false;
    };
    if (std::string reason = WriteTemp(temp, path, data); !reason.empty()) return fail(reason);
    if (faultBeforeRename.load()) return fail("simulated fault before rename");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename failed: " + ErrnoText());
    // The new content is in place; only its durability is in doubt, which the caller should still hear about.
    if (std::string reason = SyncFolder(FolderOf(path)); !reason.empty()) return fail(reason);
    return true;
}

FileSystem::ReadResult FileSystem::Read(const std::filesystem::path& path, const ReadOptions& options) {
    using Outcome = ReadResult::Outcome;
    ReadResult result;
    // Clears Bytes so that a read that stops half-way hands out no partial content.
    auto stop = [&result](Outcome outcome, std::string problem) {
        result.State = outcome;
        result.Problem = std::move(problem);
        result.Bytes.clear();
        return std::move(result);
    };
    // Comes before the open, or a write still queued for this path would be missed and old content
    // returned.
    SaveWriter::Shared().AwaitPath(path);
    {
        std::lock_guard lock(readFailureMutex);
        if (!readFailure.empty() && readFailure == path) return stop(Outcome::Failed, "simulated I/O error");
    }
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here; regular files are
    // unaffected.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (options.FollowLinks ? 0 : O_NOFOLLOW);
    FileHandle handle(::open(path.c_str(), flags));
    if (handle.Get() < 0) {
        const int error = errno;
        // ENOTDIR means a parent in the path is not a folder, so nothing can exist by this name.
        if (error == ENOENT || error == ENOTDIR) return stop(Outcome::Missing, {});
        if (error == ELOOP) return stop(Outcome::Refused, "it is a link");
        if (error == ENXIO) return stop(Outcome::Refused, "it is not a regular file");
        return stop(Outcome::Failed, std::strerror(error));
    }
    struct stat info {};
    if (::fstat(handle.Get(), &info) != 0) return stop(Outcome::Failed, ErrnoText());
    if (S_ISDIR(info.st_mode)) return stop(Outcome::Refused, "it is a folder");
    if (!S_ISREG(info.st_mode)) return stop(Outcome::Refused, "it is not a regular file");
    // A size equal to the limit passes: with MaxBytes 100, 100 bytes are read and 101 refused.
    if (static_cast<uintmax_t>(info.st_size) > options.MaxBytes)
        return stop(Outcome::Refused, "it is " + std::to_string(info.st_size) + " bytes, over the limit of " +
                                          std::to_string(options.MaxBytes));
    result.Bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        ssize_t count = ::read(handle.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return stop(Outcome::Failed, ErrnoText());
        }
        if (count == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (result.Bytes.size() + static_cast<size_t>(count) > options.MaxBytes)
            return stop(Outcome::Refused, "it grew over the limit of " + std::to_string(options.MaxBytes) + " bytes");
        result.Bytes.append(buffer, static_cast<size_t>(count));
    }
    result.State = Outcome::Read;
    return result;
}

std::optional<std::string> FileSystem::ReadAll(const std::filesystem::path& path, const ReadOptions& options) {
    ReadResult read = Read(path, options);
    if (!read) return std::nullopt;
    return std::move(read.Bytes);
}

FileSystem::AppendResult FileSystem::Append(const std::filesystem::path& path, std::string_view data) {
    AppendResult result;
    FileHandle handle(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0644));
    if (handle.Get() < 0) {
        const int error = errno;
        // Opening a FIFO for writing without blocking gives ENXIO when no reader has it open.
        result.NotAFile = error == ELOOP || error == ENXIO || error == EISDIR;
        result.Problem = error == ELOOP ? "it is a link" : std::strerror(error);
        return result;
    }
    struct stat info {};
    if (::fstat(handle.Get(), &info) != 0) {
        result.Problem = ErrnoText();
        return result;
    }
    // Size before the write; data.size() is added only once write and close have both succeeded,
    // so 100 bytes plus 20 give 120.
    result.Size = static_cast<uint64_t>(info.st_size);
    if (!S_ISREG(info.st_mode)) {
        result.NotAFile = true;
        result.Problem = "it is not a regular file";
        return result;
    }
    if (!WriteFully(handle.Get(), data)) {
        result.Problem = ErrnoText();
        return result;
    }
    if (!handle.Close()) {
        result.Problem = "close failed: " + ErrnoText();
        return result;
    }
    result.Size += data.size();
    result.Ok = true;
    return result;
}

std::optional<std::filesystem::path> FileSystem::MoveAside(const std::filesystem::path& path, std::string_view tag) {
    const std::string prefix = path.string() + "." + SanitizedTag(tag) + "-";
    for (int number = 1; number <= 10000; ++number) {
        std::filesystem::path candidate = prefix + std::to_string(number);
        // The rename itself tests whether the name is free, so no other process can take it
        // between a check and the move. EEXIST tries the next number; another error ends the
        // search.
        int error = RenameNoReplace(path, candidate);
        if (error == 0) return candidate;
        if (error == EEXIST) continue;
        Log::Error("[FileSystem] MoveAside: " + path.string() + ": " + std::strerror(error));
        return std::nullopt;
    }
    Log::Error("[FileSystem] MoveAside: " + path.string() + ": no free name left");
    return std::nullopt;
}

void FileSystem::SetFaultBeforeRenameForTests(bool fail) { faultBeforeRename = fail; }

void FileSystem::SetReadFailureForTests(const std::filesystem::path& path) {
    std::lock_guard lock(readFailureMutex);
    readFailure = path;
}

} // namespace engine
