/*
 * Carries out the actions of a developer panel, compiled only when TILVARO_DEVELOPER is on. Typed
 * entries go through ValueOf and ParseInteger; level and difficulty are then clamped, written to
 * the user record, saved, and followed by a load of the gameplay scene. Other buttons act on
 * whatever live object the scene has and do without it when there is none. The ads switch is one
 * static flag shared by all panels, which the shop data reads through the hook set by Install.
 */
#include "screens/developer/Cheat.h"

#if TILVARO_DEVELOPER

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/PlaceId.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "offers/MisplayHexIntegration.h"
#include "play/daily/DailyPuzzleButton.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystem.h"
#include "play/progress/GameProgressTracker.h"
#include "screens/developer/DeveloperInputField.h"
#include "shell/navigation/NavigationController.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"
#include "shop/OdeeoIntergration.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// The scene's live instance, never a new one: the panel only acts on what the scene runs.
template <class T>
T* Existing() {
    // When several are live the first one found is used; callers must handle null.
    auto found = SceneObjects::FindLive<T>();
    return found.empty() ? nullptr : found.front();
}

void LoadToGameplay() {
    if (NavigationController* navigation = NavigationController::Instance())
        navigation->LoadToGameplay();
    else
        engine::Log::Error("[Cheat] LoadToGameplay: no navigation controller");
}

} // namespace

void Cheat::SetAdsSwitchedOff(bool off) { adsSwitchedOff = off; }

void Cheat::Install() {
    // The hook reads the flag at each call, so a later toggle counts without installing again.
    IAPDataManager::DeveloperAdsSwitch = [] { return adsSwitchedOff; };
}

void Cheat::Uninstall() {
    // Also clears the flag and the popup hook, so nothing set through the panel carries over to
    // the next Install.
    IAPDataManager::DeveloperAdsSwitch = nullptr;
    adsSwitchedOff = false;
    OpenShopPopup = nullptr;
}

std::optional<int> Cheat::ParseInteger(const std::string& text) {
    std::string_view digits(text);
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so one leading plus is dropped first: " +12 "
    // gives 12.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be used up. "12a" stops at the letter and yields nothing, as does a
    // number too large for int.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// A missing field answers like unreadable text, so callers need just one check.
std::optional<int> Cheat::ValueOf(const engine::Weak<DeveloperInputField>& field) {
    const DeveloperInputField* entry = field.Get();
    return entry != nullptr ? ParseInteger(entry->text()) : std::nullopt;
}

int Cheat::LevelCount() {
    // Never below 1, because std::clamp needs an upper bound that is not under its lower bound.
    return std::max(1, static_cast<int>(LevelDesign::LevelDesign::Instance().Levels.size()));
}

int Cheat::DifficultyCount() {
    LevelupSystem* levels = Existing<LevelupSystem>();
    // With no live system the count is 1, so OnSetDifficulty turns any number entered into
    // difficulty 1, stored as index 0.
    if (levels == nullptr) return 1;
    levels->BuildPools();
    return std::max(1, levels->DifficultyAmount());
}

void Cheat::Show() {
    TilvaroUserData& record = TilvaroUserData::Instance();
    const std::optional<LevelDesign::LevelData> level =
        LevelDesign::LevelDesign::Instance().GetLevelData(record.SecuredData.JourneyLevel);
    // A journey level without data shows an initial difficulty of 1.
    const int initial = level ? level->DefaultShapeSpawnDifficulty : 1;
    // The stored index counts from 0 and the panel from 1, so index 2 reads as 3.
    if (engine::Text* text = txtCurrentDifficulty.Get())
        text->SetText("Current Difficulty: " + std::to_string(record.CurrentDifficultyIndex + 1) +
                      "\nInitial Difficulty: " + std::to_string(initial));
    RefreshAdsSwitch();
    GetGameObject().SetActive(true);
}

void Cheat::Close() { GetGameObject().SetActive(false); }

void Cheat::OnConfirmButtonClick() {
    const std::optional<int> points = ValueOf(inputField);
    // An unreadable entry returns before Close, so the panel stays open for another try. The level
    // and difficulty buttons do the same.
    if (!points) return;
    Close();
    if (LevelupSystem* levels = Existing<LevelupSystem>())
        levels->IncreaseLargeDirectedPoints(*points);
    else
        engine::Log::Info("[Cheat] OnConfirmButtonClick: no run to add points to");
}

void Cheat::OnLoadLevelButtonClick() {
    const std::optional<int> entered = ValueOf(levelInputField);
    if (!entered) return;
    // A level outside the tables would leave the journey on a level that does not exist.
    const int level = std::clamp(*entered, 1, LevelCount());
    Close();
    // Progress is cleared and the new level saved before the load is requested. If no tracker is
    // live, the clearing is skipped and the level still changes.
    if (GameProgressTracker* tracker = Existing<GameProgressTracker>()) tracker->ClearProgressData();
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.SecuredData.JourneyLevel = level;
    record.Save();
    LoadToGameplay();
}

void Cheat::OnSetDifficulty() {
    const std::optional<int> entered = ValueOf(difficultyInputField);
    if (!entered) return;
    const int difficulty = std::clamp(*entered, 1, DifficultyCount());
    Close();
    TilvaroUserData& record = TilvaroUserData::Instance();
    // Back to counting from 0: with 5 difficulties, an entry of 9 is clamped to 5 and stored as 4.
    record.CurrentDifficultyIndex = difficulty - 1;
    record.Save();
    LoadToGameplay();
}

void Cheat::ResetAchievements() {
    Close();
    engine::Log::Info("Reset achievements not implement for this platform");
}

void Cheat::CompleteCurrentLevel() {
    Close();
    // CompleteLevel itself leaves a locked or already completed level alone.
    if (GameplayManager* goals = GameplayManager::Instance()) goals->CompleteLevel();
}

void Cheat::RequestShopPopup(const std::string& popup, const std::string& shopItemId) {
    // OpenShopPopup is optional; while it is empty the request only leaves a log line.
    if (OpenShopPopup) {
        OpenShopPopup(popup, shopItemId);
        return;
    }
    engine::Log::Info("[Cheat] " + popup + (shopItemId.empty() ? "" : " " + shopItemId) +
                      ": this build has no such popup");
}

void Cheat::ShowPopupShopItem_NoAds() { RequestShopPopup("UIPopupShopItem", "no_ads"); }
void Cheat::ShowPopupShopItem_RewardsMaster() { RequestShopPopup("UIPopupShopItem", "rewards_master"); }
void Cheat::ShowPopupShopItem_ScoreMadness() { RequestShopPopup("UIPopupShopItem", "score_madness"); }
void Cheat::ShowPopupShopItem_TheHammer() { RequestShopPopup("UIPopupTheHammer", ""); }
void Cheat::ShowPopupShopItem_HighRoller() { RequestShopPopup("UIPopupHighRoller", ""); }

void Cheat::AddCoupons() {
    TilvaroUserData& record = TilvaroUserData::Instance();
    for (const char* coupon : {"more_50_percent_values", "more_100_percent_values", "discount_40_percent"})
        record.AddCoupon(coupon, Design::PlaceId::Shop);
    // One save covers all three coupons.
    record.Save();
}

void Cheat::ResetDailyChallenge() {
    Close();
    // The data is refreshed before the button is told to check it, so the button doesn't work from
    // the old state.
    DailyPuzzleDataManager::Instance().RefreshData(true);
    if (DailyPuzzleButton* button = Existing<DailyPuzzleButton>()) button->CheckUpdateDailyPuzzle();
}

void Cheat::MaxDebugger() {
    Close();
    Darvost::Services::AppLovinManager::ShowMediationDebugger();
}

void Cheat::ShowOdeeoAd() {
    if (OdeeoIntergration* audioAds = OdeeoIntergration::Instance()) audioAds->ShowIconAd();
}

void Cheat::UseSkipAdTickets(int amount) {
    TilvaroUserData& record = TilvaroUserData::Instance();
    // Saved, as every change of the record is, so the tickets spent stay spent.
    if (record.SecuredData.UseSkipAdTickets(amount)) record.Save();
}

void Cheat::HighlightMisplay() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    // The flag is reset and saved before the meter is called, and stays reset even when no meter
    // exists.
    prefs.SetInt(MisplayHexIntegration::HighlightedKey, 0);
    prefs.Save();
    if (MisplayHexIntegration* meter = MisplayHexIntegration::Instance()) meter->HighlightMisplay();
}

void Cheat::ToggleAds() {
    // Changes memory only; no preference or record keeps the switch, so a new process doesn't
    // inherit it.
    adsSwitchedOff = !adsSwitchedOff;
    RefreshAdsSwitch();
}

void Cheat::RefreshAdsSwitch() {
    if (engine::Text* text = txtAdsSwitch.Get()) text->SetText(adsSwitchedOff ? "ADS: OFF" : "ADS: ON");
}

#endif
