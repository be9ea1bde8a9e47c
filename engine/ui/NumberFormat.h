#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Number texts as the game shows them: whole numbers with group separators.
class NumberFormat {
public:
    // "1,234,567" for 1234567, "-1,000" for -1000; fractions round half away from zero.
    static std::string N0(int64_t value, char separator = ',');
    static std::string N0(double value, char separator = ',');
};

} // namespace engine
