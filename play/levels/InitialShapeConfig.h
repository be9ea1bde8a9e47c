#pragma once

#include <string>

namespace LevelDesign {

// Which starting board a puzzle asks for ("" for none).
struct InitialShapeConfig {
    std::string InitialShapeId;
};

} // namespace LevelDesign
