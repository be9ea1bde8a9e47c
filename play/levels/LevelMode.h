/*
 * Lets one value hold several puzzle goals at once, with the operators that join and test them as
 * bits.
 */
#pragma once

#include <cstdint>

namespace LevelDesign {

// Goal kinds of a puzzle, combined as flags in the "Mode" column.
enum class LevelMode : int32_t {
    None = 0,
    Score = 1,
    RemoveBlock = 2,
    LadyBug = 4,
    CollectGem = 8,
    TimeBomb = 16,
    CollectStar = 32,
    CollectBee = 64,
};

constexpr LevelMode operator|(LevelMode a, LevelMode b) {
    return static_cast<LevelMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr LevelMode operator&(LevelMode a, LevelMode b) {
    return static_cast<LevelMode>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr LevelMode& operator|=(LevelMode& a, LevelMode b) { return a = a | b; }
// None tests false, since its zero bits would match whatever is set. Score | CollectGem is 9, and
// 9 & 8 gives 8, so CollectGem is found.
constexpr bool HasFlag(LevelMode set, LevelMode flag) { return (set & flag) == flag && flag != LevelMode::None; }

} // namespace LevelDesign
