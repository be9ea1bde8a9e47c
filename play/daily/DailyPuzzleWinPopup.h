#pragma once

#include "engine/core/HookSlot.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "foundation/SkillButtonID.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Image;
}

// The daily puzzle's win popup, showing the booster that was granted.
class DailyPuzzleWinPopup : public UIGroup {
public:
    class Data : public UIGroupData {
    public:
        SkillButtonID Reward = SkillButtonID::UNDO;
    };

    // Pictures by booster value; a value without one leaves the picture as it was.
    std::vector<engine::Sprite> rewardSpriteList;
    engine::Weak<engine::Image> imgReward;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;
    // Back to the home screen, behind an interstitial unless ads are removed.
    void GoToMainMenu();

    // Ad layer: whether ads are removed, and the interstitial whose close (or skip) calls back.
    static inline engine::HookSlot<bool()> IsDisableAds{"DailyPuzzleWinPopup::IsDisableAds", "shop"};
    static inline engine::HookSlot<void(std::function<void()> onClosed)> ShowInterstitialAd{
        "DailyPuzzleWinPopup::ShowInterstitialAd", "shop"};
    static void ResetHooks();
};
