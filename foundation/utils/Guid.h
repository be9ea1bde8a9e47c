#pragma once

#include <string>

// Random (version 4) GUIDs as text: 8-4-4-4-12 lower-case hex digits, drawn
// from the game's seedable random source.
class Guid {
public:
    static std::string NewText();
};
