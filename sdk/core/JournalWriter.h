#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <string_view>

namespace sdk {

// Appends JSON lines to journals in the data folder (analytics.jsonl,
// breadcrumbs.jsonl, ...). Writing happens on a background thread so a frame
// never waits for the disk; the file is resolved when the line is appended,
// so a data folder changed later (tests) does not redirect earlier lines. A
// journal is never appended through a link or into a FIFO, and is rotated at
// MaxJournalBytes so it cannot fill the disk.
class JournalWriter {
public:
    // A journal that grows past this is rotated: it becomes "<name>.1" and a new one starts.
    static constexpr uint64_t MaxJournalBytes = 4u << 20;

    // Adds "time" (UTC, from the engine's clock when a runtime exists) unless the line has one.
    static void Append(std::string_view journalName, nlohmann::json line);
    // Waits until every appended line is on disk; false when the deadline passed first.
    static bool Flush(std::chrono::milliseconds timeout = std::chrono::seconds(5));
};

} // namespace sdk
