#pragma once

#include <cstdint>
#include <limits>

// Counts in the record are 32-bit and not capped by the rules; a sum that
// does not fit stops at the nearest bound instead of wrapping to the other sign.
class SaturatingCount {
public:
    static int32_t Add(int32_t value, int32_t amount) {
        int32_t sum = 0;
        if (!__builtin_add_overflow(value, amount, &sum)) return sum;
        return amount > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
    static int32_t Subtract(int32_t value, int32_t amount) {
        int32_t difference = 0;
        if (!__builtin_sub_overflow(value, amount, &difference)) return difference;
        return amount < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
    static int32_t FromWide(int64_t value) {
        if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(value);
    }
};
