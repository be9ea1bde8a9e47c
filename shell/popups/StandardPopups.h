#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Templates;
} // namespace engine

class CommonMessageScreen;
class UIGetInteractiveInput;
class UILoading;
class UIManager;
class UINotifyPopup;
class UIShowRewards;
class UIToastMessage;
class UIUnlockNewFeature;

// Builds the general-purpose popups every scene carries, each closed, under a
// stretched parent, and lists them with the scene's UIManager. The scene
// builders call this before the scene wakes.
class StandardPopups {
public:
    static constexpr std::string_view RewardRowTemplate = "UIRewardItemGroup";
    static constexpr std::string_view RewardCellTemplate = "UIRewardItem";

    // The rewards popup's row and cell templates; once per runtime.
    static void RegisterTemplates(engine::Templates& templates);

    // Every popup below, in this order: message screen, notice, rewards, unlocked
    // feature, toast, loading, tap catcher.
    static void AddAll(UIManager& manager, engine::GameObject& parent);

    static CommonMessageScreen& BuildMessageScreen(engine::GameObject& parent);
    static UINotifyPopup& BuildNotifyPopup(engine::GameObject& parent);
    static UIShowRewards& BuildShowRewards(engine::GameObject& parent);
    static UIUnlockNewFeature& BuildUnlockNewFeature(engine::GameObject& parent);
    static UIToastMessage& BuildToast(engine::GameObject& parent);
    static UILoading& BuildLoading(engine::GameObject& parent);
    static UIGetInteractiveInput& BuildInteractiveInput(engine::GameObject& parent);
};
