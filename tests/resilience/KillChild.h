#pragma once

#include "resilience/SaveJournal.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace resilience {

// Runs the game under test in a child process over a data folder and kills it
// with SIGKILL once it has sent `KillAfterReports` progress reports and the parent has
// spun `SpinIterations` times more: the moment follows the child's own
// progress and a seeded count, never a clock.
class KillChild {
public:
    struct Options {
        std::filesystem::path Binary;
        std::filesystem::path DataFolder;
        // The child's stdout and stderr.
        std::filesystem::path LogFile;
        uint64_t Seed = 1;
        size_t KillAfterReports = 0;
        uint64_t SpinIterations = 0;
        int64_t MaxFrames = 20000;
        // When set, the kill follows the child's progress report "P <this>" instead of a count.
        std::string KillAtProgress;
        // What the child's session does (its --script); empty for the seeded play.
        std::string Script;
    };
    struct Outcome {
        SaveJournal Journal;
        // Killed by our signal, as planned; otherwise the child ended on its own.
        bool Killed = false;
        int Pid = 0;
        std::string HowItEnded;
        // What the child wrote, for a failure message.
        std::string Log;
    };

    static Outcome Run(const Options& options);
};

} // namespace resilience
