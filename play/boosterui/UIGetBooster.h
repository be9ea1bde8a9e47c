#pragma once

#include "engine/core/HookSlot.h"
#include "engine/core/Object.h"
#include "foundation/SkillButtonID.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class UIButtonByBooster;
class UIItemCounter;

// Opens when an empty booster is pressed: get one by watching an ad, by paying
// skip-ad tickets or, on about half of the shows, by buying a bundle.
// Open it with UIManager::ShowUIGroupOverlay<UIGetBooster>(data).
class UIGetBooster : public UIGroup {
public:
    static constexpr float PopDuration = 0.3f;

    struct Data : UIGroupData {
        SkillButtonID SkillID = SkillButtonID::UNDO;
        // Set by the booster button to its ticket path (tickets paid, one booster added).
        std::function<void()> OnUseTicket;
        // Set by the booster button to its rewarded-ad path.
        std::function<void()> OnWatchAds;
    };

    // The draw that decides whether the bundle is tried: uniform in [0, 1], tried above 0.5.
    // Optional: empty uses the shared random source; tests fix the draw.
    static inline engine::HookSlot<float()> OfferRoll{"UIGetBooster::OfferRoll", "tests", engine::HookNeed::Optional};

    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::Text> txtDescription;
    engine::Weak<engine::Text> txtSkipAdTicketRequired;
    engine::Weak<engine::Text> txtBoosterAmount;
    engine::Weak<engine::Image> imgBoosterIcon;
    engine::Weak<engine::Button> btnGetByAds;
    engine::Weak<engine::Button> btnGetByTicket;
    engine::Weak<UIButtonByBooster> btnByBooster;
    std::vector<engine::Weak<UIItemCounter>> itemCounters;
    // The panel that pops in when the popup opens; optional.
    engine::Weak<engine::GameObject> pnlPopup;
    std::shared_ptr<Data> cachedData;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    // The booster's rewarded-ad path, then the popup closes.
    void OnWatchAds();
    // Pays the tickets through the booster's ticket path, or opens the more-tickets popup over this one.
    void OnUseTicket();
    void OnBuyBoosterSuccessful();

    void RefreshCounters();

    // "{0} TICKET{1}": "1 TICKET", "2 TICKETS".
    static std::string TicketText(int ticketsPerBooster);
    static constexpr const char* BoosterAmountText = "x<size=135%>1</size>";
};
