#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace resilience {

// One replacement of a file of the data folder as the killed game reported it.
struct SaveReport {
    enum class State { Begun, Completed, Failed };
    uint64_t Sequence = 0;
    std::string File;
    // Of the new bytes.
    std::string Hash;
    // What the save held ("-" for files other than the player record).
    std::string Digest;
    State Progress = State::Begun;
};

// The lines the game sends while it plays, one per event:
//   "B <sequence> <file> <hash> <digest>"  the new bytes are written and about to replace the file
//   "D <sequence>"                          they have replaced it: the save is complete
//   "F <sequence>"                          the replacement failed; the file is unchanged
//   "P <what>"                              another step of a save (a file or the folder is being synced)
// Every line is a progress report, which is what a kill point counts. Lines
// arrive in pieces; only whole lines count.
class SaveJournal {
public:
    static std::string BeginLine(uint64_t sequence, std::string_view file, std::string_view hash, std::string_view digest);
    static std::string EndLine(uint64_t sequence, bool completed);
    static std::string ProgressLine(std::string_view what);

    // Takes the next bytes; returns how many reports they completed.
    size_t Feed(std::string_view bytes);
    size_t ReportCount() const { return reportCount; }
    size_t CompletedCount() const { return completed; }
    // Lines that did not read; a sign that the reporting itself is broken.
    const std::vector<std::string>& BadLines() const { return badLines; }

    // The latest completed replacement of the file, and one begun after it that
    // has not completed (the one a kill caught in flight).
    const SaveReport* LastCompleted(std::string_view file) const;
    const SaveReport* InFlight(std::string_view file) const;
    std::vector<std::string> Files() const;
    // Whether a "P <what>" report came.
    bool Saw(std::string_view what) const { return progress.count(std::string(what)) > 0; }

private:
    void TakeLine(std::string_view line);

    std::string partial;
    std::map<uint64_t, SaveReport> reports;
    size_t completed = 0;
    size_t reportCount = 0;
    std::set<std::string> progress;
    std::vector<std::string> badLines;
};

} // namespace resilience
