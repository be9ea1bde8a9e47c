/*
 * Pairs a text key with a number that starts at 0.
 */
#pragma once

#include <cstdint>
#include <string>

struct KeyValueInt {
    std::string Key;
    int32_t Value = 0;
};
