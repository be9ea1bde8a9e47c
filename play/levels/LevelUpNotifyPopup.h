#pragma once

#include "engine/core/HookSlot.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/BlockID.h"
#include "play/levels/LevelupSystem.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// Announces the gem kinds a classic inner level-up brings, once per kind and run.
class LevelUpNotifyPopup : public UIGroup {
public:
    static constexpr float TouchDelay = 0.25f;

    struct Data : UIGroupData {
        int32_t NewLevel = 0;
        std::vector<LevelupSystem::GemData> SpawnGems;
    };

    engine::Weak<engine::Image> imgGem;
    engine::Weak<engine::Text> txtNewLevelValue;
    engine::Weak<engine::Button> btnClose;
    std::map<BlockID, bool> spawnedGems;
    bool IsEnable = true;

    // Requests an interstitial on closing; installed by the ads layer. Empty: nothing.
    static inline engine::HookSlot<void()> RequestInterstitial{"LevelUpNotifyPopup::RequestInterstitial", "shop"};
    // Whether ads are removed; empty reads as not removed.
    static inline engine::HookSlot<bool()> IsAdsRemoved{"LevelUpNotifyPopup::IsAdsRemoved", "shop"};
    static void ResetHooks();

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;
    void Reset();
    void SetEnable(bool value) { IsEnable = value; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<>::Id closeListener = 0;
};
