#pragma once

#include "foundation/SkillButtonID.h"

#include <optional>
#include <string>

// Names the booster popups send to analytics and hand to each other.
class BoosterPopupNames {
public:
    static constexpr const char* ScreenPrefix = "popup_get_booster_";

    // "popup_get_booster_" followed by the lower-case booster name ("popup_get_booster_hammer").
    static std::string ScreenId(SkillButtonID skillId);
    // "classic", "journey" or "challenge" by the goal tracker's mode; none without a goal tracker.
    static std::optional<std::string> TrackingGameMode();
    static std::string ToLower(std::string text);
};
