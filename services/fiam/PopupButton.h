#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a campaign popup's button asks for. The library only carries the
// value; the game's handler decides what a press does.
enum class PopupButtonActionType : int32_t {
    None = 0,
    Dismiss = 1,
    OpenScreen = 2,
    OpenURL = 3,
    RateApp = 4,
    Purchase = 5,
    PurchaseWithCoins = 6,
    PurchaseWithGems = 7,
    ShowInterstitial = 8,
    ShowRewardedVideo = 9,
};

struct PopupButton {
    std::string Text;
    PopupButtonActionType ActionType = PopupButtonActionType::None;
    std::optional<std::string> ActionParam;

    // The action of an exact, case-sensitive name; none for any other text.
    static std::optional<PopupButtonActionType> ActionFromName(std::string_view name);
    // A stored action value; none outside the enumeration.
    static std::optional<PopupButtonActionType> ActionFromValue(int64_t value);

    bool operator==(const PopupButton&) const = default;
};
