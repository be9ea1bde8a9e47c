#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/design/Subscription.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The shop's subscription offer: the first designed subscription with its
// weekly price, or its activated text once the player holds it. Buying opens
// the subscription screen.
class UIShopItemSubscription : public engine::Component {
public:
    engine::Weak<engine::Button> btnBuy;
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::GameObject> btnPrice;
    engine::Weak<engine::GameObject> txtActivated;

    const std::optional<Design::Subscription>& Subscription() const { return subscription; }

    void UpdateUI();
    void OnBuy();
    void OnBuySuccessful();

    engine::Event<>::Id RegisterOnBoughtSuccessful(std::function<void()> callback);
    void UnregisterOnBoughtSuccessful(engine::Event<>::Id id);

private:
    // Taken once, on the first UpdateUI.
    std::optional<Design::Subscription> subscription;
    bool looked = false;
    engine::Event<> onBoughtSuccessful;
};
