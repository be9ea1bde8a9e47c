#pragma once

#include <array>
#include <string_view>

namespace InGameEvents {

// The template keys of the three event popups.
class DUITemplateId {
public:
    static constexpr std::string_view ProgressionEvent = "ProgressionEvent";
    static constexpr std::string_view OffersPopup = "OffersPopup";
    static constexpr std::string_view OneCtaTemplate = "OneCtaTemplate";
    // Templates whose claims always show the received-rewards popup.
    static constexpr std::array<std::string_view, 1> AllwaysShowRewardsDetailTemplates{OneCtaTemplate};

    static bool IsAlwaysShowRewardsDetailTemplate(std::string_view key) {
        if (key.empty()) return false;
        for (std::string_view entry : AllwaysShowRewardsDetailTemplates)
            if (entry == key) return true;
        return false;
    }
};

} // namespace InGameEvents
