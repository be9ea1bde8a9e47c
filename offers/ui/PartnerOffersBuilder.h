#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

class UIManager;
class UIAffiliateLink;
class UIButtonShowAffiliateLinkPopup;
class UIButtonShowMistplayIntro;
class UIHighlightMistplay;
class UIPopupMistplayIntro;

// Builds the partner offers' screens in canvas reference units (1080 x 1920):
// the three link popups, the loyalty meter's intro popup and spotlight, and
// their buttons on the home screen. The scene builders call it before the
// scene wakes; groups are listed with the scene's UIManager.
class PartnerOffersBuilder {
public:
    // The partner buttons' column along the home screen's left edge, between the
    // top corner's buttons and the journey button; the meter's button beside MORE GAMES.
    static constexpr float ButtonSize = 96;
    static constexpr float LabelHeight = 40;
    static constexpr engine::Vector2 FirstButtonCentre{-462, 545};
    static constexpr float ButtonStep = 140;
    static constexpr engine::Vector2 MistplayButtonCentre{-420, -800};

    // The three link popups and the meter's intro popup (home and level map).
    static void AddHomePopups(UIManager& manager, engine::GameObject& parent);
    // The spotlight over the meter (every scene: a run start and the developer panel open it).
    static void AddHighlight(UIManager& manager, engine::GameObject& parent);
    // The four home buttons.
    static void AddHomeButtons(engine::GameObject& parent);

    static UIAffiliateLink& BuildAlmediaPopup(engine::GameObject& parent);
    static UIAffiliateLink& BuildFluentPopup(engine::GameObject& parent);
    static UIAffiliateLink& BuildVybsPopup(engine::GameObject& parent);
    static UIPopupMistplayIntro& BuildMistplayIntro(engine::GameObject& parent);
    static UIHighlightMistplay& BuildHighlight(engine::GameObject& parent);

    static UIButtonShowAffiliateLinkPopup& BuildAlmediaButton(engine::GameObject& parent, engine::Vector2 centre);
    static UIButtonShowAffiliateLinkPopup& BuildFluentButton(engine::GameObject& parent, engine::Vector2 centre);
    static UIButtonShowAffiliateLinkPopup& BuildVybsButton(engine::GameObject& parent, engine::Vector2 centre);
    static UIButtonShowMistplayIntro& BuildMistplayButton(engine::GameObject& parent, engine::Vector2 centre);
};
