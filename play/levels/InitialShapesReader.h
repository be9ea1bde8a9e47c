#pragma once

#include "play/levels/InitialShapesConfig.h"

#include <nlohmann/json_fwd.hpp>

namespace LevelDesign {

// The starting-board catalogue: entries keyed by "id" ("random",
// "random_shape...", or the id of a designed board).
class InitialShapesReader {
public:
    // Play always runs the 9x9 board; colour ids are those with a "Block{n}" picture.
    static constexpr int BoardSize = 9;
    static constexpr int MinColorId = 1;
    static constexpr int MaxColorId = 7;

    // Throws when `rows` is not an array, an entry is not an object or its
    // "blocks" is not an array. Blocks off the board or out of the colour
    // range are skipped with a log line.
    static InitialShapesConfig ReadAll(const nlohmann::json& rows);
};

} // namespace LevelDesign
