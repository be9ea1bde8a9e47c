/*
 * Turns a button action given as text or as a stored number into the enumeration, with an empty
 * result for anything unknown.
 */
#include "services/fiam/PopupButton.h"

#include <array>
#include <utility>

namespace {
// The enumerators must stay contiguous from 0 with one entry each, because ActionFromValue takes
// the table's size as its upper bound.
constexpr std::array<std::pair<std::string_view, PopupButtonActionType>, 10> Names{{
    {"None", PopupButtonActionType::None},
    {"Dismiss", PopupButtonActionType::Dismiss},
    {"OpenScreen", PopupButtonActionType::OpenScreen},
    {"OpenURL", PopupButtonActionType::OpenURL},
    {"RateApp", PopupButtonActionType::RateApp},
    {"Purchase", PopupButtonActionType::Purchase},
    {"PurchaseWithCoins", PopupButtonActionType::PurchaseWithCoins},
    {"PurchaseWithGems", PopupButtonActionType::PurchaseWithGems},
    {"ShowInterstitial", PopupButtonActionType::ShowInterstitial},
    {"ShowRewardedVideo", PopupButtonActionType::ShowRewardedVideo},
}};
} // namespace

std::optional<PopupButtonActionType> PopupButton::ActionFromName(std::string_view name) {
    for (const auto& [text, action] : Names)
        if (text == name) return action;
    return std::nullopt;
}

std::optional<PopupButtonActionType> PopupButton::ActionFromValue(int64_t value) {
    // Compared in 64 bits before the narrowing cast, so a huge value cannot wrap into range; 9
    // passes and 10 gives none.
    if (value < 0 || value >= static_cast<int64_t>(Names.size())) return std::nullopt;
    return static_cast<PopupButtonActionType>(value);
}
