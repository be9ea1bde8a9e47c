/*
 * Takes a non-blocking exclusive flock on a file in the folder and wraps the open descriptor in an
 * object, so the lock lasts as long as the descriptor.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Result result;
    const std::filesystem::path path = folder / FileName;
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would hold
    // the lock past this process.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        result.Problem = path.string() + ": " + (errno == ELOOP ? std::string("it is a link") : std::strerror(errno));
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.Problem = path.string() + ": it is not a regular file";
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close() may change errno, so it is saved first.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            result.State = Outcome::InUse;
        } else {
            result.Problem = path.string() + ": " + std::strerror(error);
        }
        return result;
    }
    result.State = Outcome::Held;
    result.Lock.reset(new DataFolderLock(fd));
    return result;
}

// Closing the descriptor releases the lock; the file itself stays for the next run.
DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);
}

} // namespace engine
