#pragma once

#include "play/levels/InitialShapesConfig.h"

#include <nlohmann/json_fwd.hpp>

namespace LevelDesign {

// The starting-board catalogue: entries keyed by "id" ("random",
// "random_shape...", or the id of a designed board).
class InitialShapesReader {
public:
    // Play always runs the 9x9 board.
    static constexpr int BoardSize = 9;

    // Throws when `rows` is not an array, an entry is not an object or its
    // "blocks" is not an array. Blocks with a negative row, column or colour
    // id are skipped with a log line; the others are kept as designed.
    static InitialShapesConfig ReadAll(const nlohmann::json& rows);
};

} // namespace LevelDesign
