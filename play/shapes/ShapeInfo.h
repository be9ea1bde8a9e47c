#pragma once

#include "foundation/BlockID.h"

#include <string>

// One offered shape as the running game saves it; an empty slot has no id.
class ShapeInfo {
public:
    ShapeInfo() = default;
    ShapeInfo(bool isAdvanceShape, std::string id, float shapeRotation)
        : isAdvanceShape(isAdvanceShape), id(std::move(id)), shapeRotation(shapeRotation) {}

    bool isAdvanceShape = false;
    std::string id;
    float shapeRotation = 0;

    // The look it was offered with, so a restored shape keeps its colour and its gem:
    // the colour tag, and which of its tiles (in tile order) carries which gem, -1 for none.
    // Rows saved without a colour draw a new look.
    std::string spriteTag;
    int gemTile = -1;
    BlockID gemId = BlockID::Empty;

    bool operator==(const ShapeInfo&) const = default;
};
