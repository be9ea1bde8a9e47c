#pragma once

#include "play/levels/PuzzleData.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace LevelDesign {

// Puzzle rows: objects of column name to cell (text, or numbers in remote values).
class PuzzleRowReader {
public:
    // Throws on a row that is not an object and on a list piece that is not an integer.
    static PuzzleData Read(const nlohmann::json& row);
    // Throws when `rows` is not an array or any row fails.
    static std::vector<PuzzleData> ReadAll(const nlohmann::json& rows);

    // "score;collectgem" and the like; unknown or blank-padded parts are ignored.
    static LevelMode ParseMode(std::string_view cell);
};

} // namespace LevelDesign
