#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Design tables written as comma-separated text with a header row, turned into
// JSON rows whose values are the cells' texts. There is no quoting: a comma
// always separates cells.
class ReadCSVFile {
public:
    struct CSVFileJson {
        // Every row with every cell.
        nlohmann::json Data = nlohmann::json::array();
        // The same rows without their empty cells.
        nlohmann::json SimplifiedData = nlohmann::json::array();

        void PrintDebug(bool showFullData) const;
    };

    // Malformed text (no data row, a row with more cells than the header, a
    // repeated header name) logs "Incorrect CSV format!" and gives empty arrays:
    // never part of a table.
    static CSVFileJson ReadCSVJson(std::string_view data);
};
