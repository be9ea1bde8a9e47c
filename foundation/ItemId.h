#pragma once

#include "foundation/utils/EnumNames.h"

#include <cstdint>

namespace Design {

// Everything the player can be given. The values are stored in the player
// record and in design data, so they never change.
enum class ItemId : int32_t {
    NoAds = 0,
    SkipAdTicket = 1,
    ScoreX2 = 2,
    ScoreX3 = 3,
    BoosterUndo = 4,
    BoosterReroll = 5,
    BoosterRotate = 6,
    BoosterBreak = 7,
    ScoreMultiplier = 8,
    DiscountPrice = 9,
    NoAds24h = 10,
    NoAdsForLimitedTime = 11,
    BoosterShake = 12,
    Coin = 13,
    Heart = 14,
};

// One reward line: an id with an amount.
struct Item {
    ItemId Id = ItemId::NoAds;
    int32_t Amount = 0;
    bool operator==(const Item&) const = default;
};

} // namespace Design

template <>
struct EnumNames<Design::ItemId> {
    using enum Design::ItemId;
    static constexpr std::array<std::pair<Design::ItemId, std::string_view>, 15> Entries{{
        {NoAds, "NoAds"},
        {SkipAdTicket, "SkipAdTicket"},
        {ScoreX2, "ScoreX2"},
        {ScoreX3, "ScoreX3"},
        {BoosterUndo, "BoosterUndo"},
        {BoosterReroll, "BoosterReroll"},
        {BoosterRotate, "BoosterRotate"},
        {BoosterBreak, "BoosterBreak"},
        {ScoreMultiplier, "ScoreMultiplier"},
        {DiscountPrice, "DiscountPrice"},
        {NoAds24h, "NoAds24h"},
        {NoAdsForLimitedTime, "NoAdsForLimitedTime"},
        {BoosterShake, "BoosterShake"},
        {Coin, "Coin"},
        {Heart, "Heart"},
    }};
};
