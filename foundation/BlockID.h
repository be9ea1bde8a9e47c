#pragma once

#include "foundation/utils/EnumNames.h"

#include <cstdint>

// What lies in a board cell. Saved by name in running games, so the names and
// values never change.
enum class BlockID : int32_t {
    Empty = 0,
    Block = 1,
    Sapphire = 2,
    Gold = 3,
    Ruby = 4,
    RubyC = 5,
    RubyR = 6,
    Diamond = 7,
    Pearl = 8,
    BlockCollect = 9,
    TimeBomb = 10,
    Star = 11,
    Hive = 12,
};

template <>
struct EnumNames<BlockID> {
    using enum BlockID;
    static constexpr std::array<std::pair<BlockID, std::string_view>, 13> Entries{{
        {Empty, "Empty"},
        {Block, "Block"},
        {Sapphire, "Sapphire"},
        {Gold, "Gold"},
        {Ruby, "Ruby"},
        {RubyC, "RubyC"},
        {RubyR, "RubyR"},
        {Diamond, "Diamond"},
        {Pearl, "Pearl"},
        {BlockCollect, "BlockCollect"},
        {TimeBomb, "TimeBomb"},
        {Star, "Star"},
        {Hive, "Hive"},
    }};
};
