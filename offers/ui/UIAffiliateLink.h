#pragma once

#include "engine/core/Object.h"
#include "engine/time/Clock.h"
#include "foundation/ItemId.h"
#include "offers/AffiliateLinkIntegration.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// A partner's link popup: Go opens the partner's link, and coming back after
// long enough away grants the reward once. The time away is read on the
// engine's monotonic clock, so changing the device's clock earns nothing.
// Partners derive through UIPartnerLink.
class UIAffiliateLink : public UIGroup {
public:
    static constexpr float AnimationDuration = 0.3f;

    Design::ItemId _rewardId = Design::ItemId::Coin;
    engine::Weak<engine::GameObject> _pnlPopup;
    engine::Weak<engine::Text> _txtRewards;
    engine::Weak<engine::Button> _btnGo;
    engine::Weak<engine::Button> _btnClose;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;
    virtual void OnBtnGoClicked();
    virtual std::string GetRewardName() const;
    virtual std::string GetIntegrationId() const { return {}; }
    virtual bool HasClaimedRewards() const { return true; }
    virtual void MarkRewardIsClaimed();

    bool IsUrlOpened() const { return _isUrlOpened; }
    AffiliateLinkIntegration<>* Integration() const { return _integration; }

protected:
    // Binds Go and Close.
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    AffiliateLinkIntegration<>* _integration = nullptr;

private:
    void OnReturn();
    void GrantReward();
    void SendEvent(const char* name) const;

    engine::Ticks _startOpenUrlTicks = 0;
    bool _isUrlOpened = false;
};
