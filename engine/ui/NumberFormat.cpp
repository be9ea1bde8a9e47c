#include "engine/ui/NumberFormat.h"

#include <cmath>
#include <limits>

namespace engine {

std::string NumberFormat::N0(int64_t value, char separator) {
    // Through the unsigned magnitude, so the smallest int64 has a positive counterpart.
    uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(separator);
        out.push_back(digits[i]);
    }
    return out;
}

std::string NumberFormat::N0(double value, char separator) {
    if (std::isnan(value)) return "NaN";
    double rounded = std::round(value);
    if (rounded >= 9.2e18) return N0(std::numeric_limits<int64_t>::max(), separator);
    if (rounded <= -9.2e18) return N0(std::numeric_limits<int64_t>::min(), separator);
    // -0.4 rounds to zero, which has no sign.
    return N0(static_cast<int64_t>(rounded), separator);
}

} // namespace engine
