/*
 * Formats a float with std::to_chars, which ignores the locale, then capitalises the exponent
 * mark: 1e+20 becomes 1E+20.
 */
#include "foundation/utils/NumberText.h"

#include <array>
#include <charconv>

std::string NumberText::Float(float value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "0";
    std::string out(buffer.data(), end);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}
