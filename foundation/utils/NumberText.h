#pragma once

#include <string>

// Numbers as the game writes them into texts: the shortest form that reads back
// to the same float ("100", "130", "1.5"), independent of the device locale.
class NumberText {
public:
    static std::string Float(float value);
};
