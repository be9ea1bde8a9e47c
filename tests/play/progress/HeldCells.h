#pragma once

#include <string>
#include <vector>

namespace progress_tests {

// Saved rows as what their cells hold: a restore empties every empty cell the
// same way, so a never-filled cell ("Empty--0-0") reads back as an emptied one.
inline std::vector<std::string> HeldCells(std::vector<std::string> rows) {
    for (std::string& row : rows)
        for (size_t at = row.find("Empty--"); at != std::string::npos; at = row.find("Empty--", at))
            row.replace(at, 7, "Empty-Empty-");
    return rows;
}

} // namespace progress_tests
