#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Keeps a second copy of the game off a data folder while one runs: an
// advisory lock on a file of the folder, held while this object lives and
// dropped by the system when the process ends in any way. Two copies on one
// folder would each save their own player over the other's.
class DataFolderLock {
public:
    static constexpr const char* FileName = "tilvaro.lock";

    enum class Outcome {
        Held,    // this process holds the folder
        InUse,   // another process holds it
        Failed   // the lock file cannot be opened or locked (Problem says why)
    };
    struct Result {
        Outcome State = Outcome::Failed;
        std::unique_ptr<DataFolderLock> Lock;
        std::string Problem;
    };

    // Never waits and never writes to the folder beyond creating the empty lock file.
    static Result Acquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd(fd) {}
    int fd;
};

} // namespace engine
