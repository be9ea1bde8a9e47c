#pragma once

#include <array>
#include <string_view>

namespace InGameEvents {

// Element ids of the event popups that carry meaning for the game.
class DUIElementId {
public:
    // Texts drawn as badges rather than plain texts.
    static constexpr std::array<std::string_view, 3> BadgeIds{"resource_badge_txt", "price_cut_badge_txt", "header_pnl_txt"};
    // The progression popup's claim button, always bound to the claim.
    static constexpr std::string_view ClaimButton = "claim_btn";
    // The template's button whose fields carry the home button's tracking.
    static constexpr std::string_view LobbyButton = "lobby_btn";

    static bool IsBadgeId(std::string_view id) {
        if (id.empty()) return false;
        for (std::string_view badge : BadgeIds)
            if (badge == id) return true;
        return false;
    }
};

} // namespace InGameEvents
