#pragma once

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

    bool operator==(const ShapeInfo&) const = default;
};
