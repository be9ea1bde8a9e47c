#pragma once

#include <cstdint>

// Indexes the campaign popup's colour palette; modal popups use Red.
enum class PopupColor : int32_t { Black = 0, Red = 1, Purple = 2, Magenta = 3, Blue = 4, Green = 5, Yellow = 6, Orange = 7 };
