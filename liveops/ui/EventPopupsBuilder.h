#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class GameObject;
class Templates;
} // namespace engine

class DUIOffersPopup;
class DUIOneCtaTemplate;
class DUIProgressionEvent;
class PnlHomeButtons;
class UIManager;

// Builds the LiveOps event popups into a scene (closed, listed with its
// UIManager) and the home screen's event buttons, in canvas reference units
// (1080 x 1920; positions are offsets of a centre from the parent's centre).
// Remote texts shrink to fit their boxes, so no message can push them out.
class EventPopupsBuilder {
public:
    static constexpr std::string_view ProgressionRewardTemplate = "DUIProgressionEventReward";
    static constexpr std::string_view RewardItemTemplate = "DUIRewardItem";
    static constexpr std::string_view OfferRewardItemTemplate = "DUIOfferRewardItem";
    static constexpr std::string_view MenuButtonTemplate = "InGameEventMenuButton";
    // Above the logo, between the corner buttons.
    static constexpr engine::Vector2 HomeButtonsCentre{0, 842};
    static constexpr engine::Vector2 HomeButtonsSize{660, 180};

    static void RegisterTemplates(engine::Templates& templates);

    struct Parts {
        DUIProgressionEvent* Progression = nullptr;
        DUIOffersPopup* Offers = nullptr;
        DUIOneCtaTemplate* OneCta = nullptr;
    };
    // The three popups, each the popup of its template key from now on.
    static Parts AddAll(UIManager& manager, engine::GameObject& popups);
    static DUIProgressionEvent& BuildProgressionEvent(engine::GameObject& parent);
    static DUIOffersPopup& BuildOffersPopup(engine::GameObject& parent);
    static DUIOneCtaTemplate& BuildOneCtaTemplate(engine::GameObject& parent);

    static PnlHomeButtons& BuildHomeButtons(engine::GameObject& parent, std::string_view screenId);
};
