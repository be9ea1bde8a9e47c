#pragma once

#include <filesystem>
#include <string>

namespace resilience {

// Tells the parent about every file of the data folder the game replaces.
// Every save of the game ends in a rename of the new bytes over the file; this
// program puts its own rename in front of the C library's, which journals
// "begun" with a hash of the new bytes (and, for the player record, what the
// record in memory holds), renames, and journals "completed" or "failed". Each
// line is written whole to the pipe before the game goes on, so the parent has
// it even when the game is killed in the next instruction. A save counts as
// completed once its rename has returned: from then on no kill can undo it.
// The syncs of a save (of its new bytes, then of the folder) are reported as
// progress too, before they run.
class SaveReporter {
public:
    static constexpr const char* RecordFile = "usrobs.bin";

    static void Start(int reportFd, const std::filesystem::path& dataFolder);
    // A progress report of the session itself ("P <what>").
    static void ReportProgress(const std::string& what);
    // A progress report for a sync of a file being written in the folder, or of the folder.
    static void ReportSync(int fd);
};

} // namespace resilience
