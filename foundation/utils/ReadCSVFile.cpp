/*
 * Parses comma-separated text into two parallel arrays of JSON objects keyed by header name.
 * ReadCSVJson checks the header first, then each row, and a violation anywhere drops the rows
 * gathered so far through Refuse. Lines and cells stay views into the caller's text until they are
 * copied into the result.
 */
#include "foundation/utils/ReadCSVFile.h"

#include "engine/core/Log.h"
#include "foundation/utils/TextSplit.h"

#include <set>
#include <vector>

namespace {

std::string_view TrimTrailingCarriageReturns(std::string_view text) {
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

ReadCSVFile::CSVFileJson Refuse() {
    engine::Log::Error("Incorrect CSV format!");
    return {};
}

} // namespace

void ReadCSVFile::CSVFileJson::PrintDebug(bool showFullData) const {
    engine::Log::Info((showFullData ? Data : SimplifiedData).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

ReadCSVFile::CSVFileJson ReadCSVFile::ReadCSVJson(std::string_view data) {
    std::vector<std::string_view> lines = SplitText(data, '\n');
    if (lines.size() < 2) return Refuse();

    std::vector<std::string_view> header = SplitText(lines.front(), ',');
    // With CRLF line ends the last name would otherwise carry a '\r' into its JSON key.
    header.back() = TrimTrailingCarriageReturns(header.back());
    std::set<std::string_view> names(header.begin(), header.end());
    // The set merges duplicates, so a smaller size means a repeated name, whose columns would
    // overwrite each other.
    if (names.size() != header.size()) return Refuse();

    CSVFileJson result;
    for (size_t i = 1; i < lines.size(); ++i) {
        // A line holding only a carriage return is as blank as an empty one.
        if (TrimTrailingCarriageReturns(lines[i]).empty()) continue;
        std::vector<std::string_view> cells = SplitText(lines[i], ',');
        // A longer row would index past the header; a shorter one is accepted and just lacks the
        // trailing keys.
        if (cells.size() > header.size()) return Refuse();
        nlohmann::json full = nlohmann::json::object();
        nlohmann::json simplified = nlohmann::json::object();
        for (size_t j = 0; j < cells.size(); ++j) {
            std::string name(header[j]);
            std::string cell(TrimTrailingCarriageReturns(cells[j]));
            if (!cell.empty()) simplified[name] = cell;
            // The move comes last because simplified copies the same cell first.
            full[name] = std::move(cell);
        }
        result.Data.push_back(std::move(full));
        result.SimplifiedData.push_back(std::move(simplified));
    }
    if (result.Data.empty()) return Refuse();
    return result;
}
