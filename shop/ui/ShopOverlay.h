#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/store/StoreSdk.h"

#include <functional>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

class UIStoreSheet;
class UITestAd;

// What the local store and the local ads draw over the whole game, on a
// canvas of its own in the scene kept across loads, above every screen and
// the scene cover: the bottom banner strip, the store's confirmation sheet and
// the full-screen test ad. Made on first use.
class ShopOverlay : public engine::Component {
public:
    static constexpr int SortOrder = 2000;

    engine::Weak<engine::GameObject> banner;
    engine::Weak<UIStoreSheet> sheet;
    engine::Weak<UITestAd> ad;

    // The runtime's overlay; made when there is none yet.
    static ShopOverlay& Of(engine::Runtime& runtime);
    // The current runtime's, or none without a running game.
    static ShopOverlay* Current();

    static void PresentSheet(const sdk::StoreSdk::Product& product, std::function<void(bool approved)> decide);
    static void PresentAd(const sdk::LocalAdMediation::Presentation& presentation, std::function<void(bool rewarded)> close);
    static void ShowBanner(bool shown);
};
