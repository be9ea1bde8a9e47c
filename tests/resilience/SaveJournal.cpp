/*
 * Builds the lines of the save journal and reads them back into a state for each replacement. Feed
 * collects bytes until a newline and hands each whole line to TakeLine, which opens a report on
 * "B" and closes it on "D" or "F". A line that breaks this order goes to the bad lines and is not
 * counted. LastCompleted and InFlight search the reports, sorted by sequence number, from the
 * newest back.
 */
#include "resilience/SaveJournal.h"

#include <charconv>
#include <set>
#include <sstream>

namespace resilience {

namespace {
// The whole text must be a number that fits: "12" parses, while "12x", "-1" and an empty text give
// nothing.
std::optional<uint64_t> ParseSequence(std::string_view text) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
} // namespace

// An empty digest becomes "-", since TakeLine rejects a begin line whose last field is missing.
std::string SaveJournal::BeginLine(uint64_t sequence, std::string_view file, std::string_view hash,
                                   std::string_view digest) {
    return "B " + std::to_string(sequence) + " " + std::string(file) + " " + std::string(hash) + " " +
           std::string(digest.empty() ? "-" : digest) + "\n";
}

std::string SaveJournal::EndLine(uint64_t sequence, bool completed) {
    return std::string(completed ? "D " : "F ") + std::to_string(sequence) + "\n";
}

std::string SaveJournal::ProgressLine(std::string_view what) { return "P " + std::string(what) + "\n"; }

size_t SaveJournal::Feed(std::string_view bytes) {
    const size_t before = reportCount;
    partial.append(bytes);
    size_t start = 0;
    // Of "B 1 a h -", a newline and "D 1", the first line is taken and "D 1" waits in partial for
    // its own newline. The views point into partial, so it is trimmed only after the loop.
    for (size_t end = partial.find('\n'); end != std::string::npos; end = partial.find('\n', start)) {
        TakeLine(std::string_view(partial).substr(start, end - start));
        start = end + 1;
    }
    partial.erase(0, start);
    return reportCount - before;
}

void SaveJournal::TakeLine(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string kind, sequenceText;
    in >> kind >> sequenceText;
    // Checked before the number is parsed, because the second word here is a name.
    if (kind == "P" && !sequenceText.empty()) {
        progress.insert(sequenceText);
        ++reportCount;
        return;
    }
    const std::optional<uint64_t> sequence = ParseSequence(sequenceText);
    if (!sequence) {
        badLines.emplace_back(line);
        return;
    }
    if (kind == "B") {
        SaveReport report;
        report.Sequence = *sequence;
        in >> report.File >> report.Hash >> report.Digest;
        if (report.Digest.empty() || reports.count(*sequence) > 0) {
            badLines.emplace_back(line);
            return;
        }
        reports[*sequence] = std::move(report);
        ++reportCount;
        return;
    }
    auto found = reports.find(*sequence);
    // An end line needs a report that is still open, so a second end for the same number is a bad
    // line.
    if ((kind != "D" && kind != "F") || found == reports.end() || found->second.Progress != SaveReport::State::Begun) {
        badLines.emplace_back(line);
        return;
    }
    found->second.Progress = kind == "D" ? SaveReport::State::Completed : SaveReport::State::Failed;
    if (kind == "D") ++completed;
    ++reportCount;
}

const SaveReport* SaveJournal::LastCompleted(std::string_view file) const {
    for (auto it = reports.rbegin(); it != reports.rend(); ++it)
        if (it->second.File == file && it->second.Progress == SaveReport::State::Completed) return &it->second;
    return nullptr;
}

const SaveReport* SaveJournal::InFlight(std::string_view file) const {
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
        if (it->second.File != file) continue;
        if (it->second.Progress == SaveReport::State::Begun) return &it->second;
        // A failed replacement is passed over, as it left the file unchanged; a completed one ends
        // the search, since what came before it is superseded.
        if (it->second.Progress == SaveReport::State::Completed) return nullptr;
    }
    return nullptr;
}

std::vector<std::string> SaveJournal::Files() const {
    std::set<std::string> files;
    for (const auto& [sequence, report] : reports) files.insert(report.File);
    return {files.begin(), files.end()};
}

} // namespace resilience
