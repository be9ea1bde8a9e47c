#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The gems balance on screen: counts up to a new balance in ten chimed steps.
class CurrencyDisplay : public engine::Component {
public:
    engine::Weak<engine::Text> txtGemsBalance;
    engine::Weak<engine::GameObject> rewardAnimation;
    int lastBalance = 0;

    // The currency manager's update; public so the count can be driven directly.
    void OnCurrencyUpdated(int newBalance);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine CountUp(int newBalance);
    void Show(int balance);

    engine::Event<int>::Id subscription = 0;
};
