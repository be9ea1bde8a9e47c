#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "foundation/ItemId.h"
#include "foundation/design/StarterPackData.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine
class UIBoosterItem;

// The starter pack: its boosters, their total, the store price and the time
// left on the offer; bought with a purchase flow of its own.
class StarterPackPopup : public UIGroup {
public:
    static constexpr const char* IapName = "starter_pack";
    static constexpr const char* CountdownRoutineName = "StarterPackPopupCountdown";
    static constexpr const char* DescriptionFormat = "<color=#417DD2>{0}</color> Power Ups";
    static constexpr const char* OfEachFormat = " <i><color=#417DD2>({0} of each)</color></i>";

    struct Data : UIGroupData {
        // "home" from the home button, "offer" from the promotion rules; the purchase place.
        std::string Screen;
    };
    struct ResourceText {
        Design::ItemId Id = Design::ItemId::BoosterUndo;
        engine::Weak<engine::Text> Text;
    };

    // Raised when the offer starts or is bought, so every starter-pack button looks again.
    static inline engine::Event<> OnOfferChanged;

    engine::Weak<engine::Button> btnBuy;
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::Text> txtTime;
    engine::Weak<engine::Text> txtDescription;
    std::vector<ResourceText> resourceTexts;
    std::vector<engine::Weak<UIBoosterItem>> uiBoosterItems;

    const std::shared_ptr<Data>& CachedData() const { return cachedData; }
    const std::string& ProductId() const { return productId; }

    // Through the touch gate: a refused gate leaves the popup hidden, its countdown still restarted.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void BuyStarterPack();

    // The description of a pack's boosters ("9 Power Ups (3 of each)") and
    // whether the per-booster amounts are left to show.
    struct Summary {
        std::string Description;
        bool ShowPerBooster = true;
        std::vector<Design::Item> Boosters;
    };
    static Summary Summarize(const std::vector<Design::Item>& rewards);

private:
    engine::Routine Countdown();
    void FillBoosters(const std::vector<Design::Item>& boosters);

    // The design data's asset, looked up when needed: the design data may go with its scene.
    static Design::StarterPackData* Pack();

    std::shared_ptr<Data> cachedData;
    std::string productId;
};
