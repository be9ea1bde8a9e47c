#pragma once

#include "play/shapes/ShapeTemplate.h"

#include <string>

namespace Corvend::Tutorial {

// One scripted shape of the tutorial row: the catalogue geometry, the object
// name it is dealt under, its own colour tag and the turn it starts with.
class TutorialShapeTemplate {
public:
    std::string name;
    ShapeTemplate shape;
    std::string spriteTag = "Block3";
    float rotation = 0;
};

} // namespace Corvend::Tutorial
