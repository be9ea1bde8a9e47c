#pragma once

#if TILVARO_DEVELOPER

#include "engine/core/HookSlot.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Text;
}

class DeveloperInputField;

// The developer panel, for testing on a built game. To close it is to
// deactivate its object.
class Cheat : public engine::Component {
public:
    engine::Weak<DeveloperInputField> inputField;
    engine::Weak<DeveloperInputField> levelInputField;
    engine::Weak<DeveloperInputField> difficultyInputField;
    engine::Weak<engine::Text> txtCurrentDifficulty;
    engine::Weak<engine::Text> txtAdsSwitch;

    // Opens a shop popup ("UIPopupShopItem" with a shop item id, "UIPopupTheHammer",
    // "UIPopupHighRoller") over the current screen; installed by the shop screens.
    // Empty: the popup is missing from this build and the request is logged.
    static inline engine::HookSlot<void(const std::string& popup, const std::string& shopItemId)> OpenShopPopup{
        "Cheat::OpenShopPopup", "shop"};

    // The panel's ads switch, counted by IAPDataManager::IsDisableAds; for this process only.
    static bool AdsSwitchedOff() { return adsSwitchedOff; }
    static void SetAdsSwitchedOff(bool off);
    // Hands the ads switch to IAPDataManager; Uninstall takes it back and turns it on again.
    static void Install();
    static void Uninstall();

    void Show();
    void Close();
    void OnConfirmButtonClick();
    void OnLoadLevelButtonClick();
    void OnSetDifficulty();
    void ResetAchievements();
    void CompleteCurrentLevel();
    void ShowPopupShopItem_NoAds();
    void ShowPopupShopItem_RewardsMaster();
    void ShowPopupShopItem_ScoreMadness();
    void ShowPopupShopItem_TheHammer();
    void ShowPopupShopItem_HighRoller();
    void AddCoupons();
    void ResetDailyChallenge();
    void MaxDebugger();
    void ShowOdeeoAd();
    void UseSkipAdTickets(int amount);
    void HighlightMisplay();
    void ToggleAds();

    // A whole number in range (blanks around and a sign allowed); none otherwise.
    static std::optional<int> ParseInteger(const std::string& text);
    // The journey levels the tables hold, at least 1.
    static int LevelCount();
    // The difficulty steps of the play scene's counters; 1 without them.
    static int DifficultyCount();

private:
    static std::optional<int> ValueOf(const engine::Weak<DeveloperInputField>& field);
    static void RequestShopPopup(const std::string& popup, const std::string& shopItemId);
    void RefreshAdsSwitch();

    static inline bool adsSwitchedOff = false;
};

#endif
