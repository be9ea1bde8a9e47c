/*
 * Turns taps on the home and level-map buttons into scene changes. Each handler first passes
 * AcceptTap, then asks the navigation controller for the next scene; without a controller nothing
 * loads. The two play modes also go through the interstitial rule, which depends on the stored
 * new-user flag read in Start.
 */
#include "screens/home/HomeScreen.h"

#include "screens/home/OfferRewardsNotice.h"

#include "engine/platform/Preferences.h"
#include "screens/home/ButtonStarterPack.h"
#include "screens/home/ButtonVIPOffer.h"
#include "screens/home/HomeServices.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/NavigationController.h"

namespace {

NavigationController* Navigation() { return NavigationController::Instance(); }

void LoadClassic() {
    if (NavigationController* nav = Navigation()) nav->LoadGameplayNormal(nullptr, true);
}

void LoadJourney() {
    if (NavigationController* nav = Navigation()) nav->LoadGameplayLevelBase(nullptr, true);
}

} // namespace

void HomeScreen::Start() {
    // With no stored value the default of 1 counts the player as new.
    _isNewUser = engine::Preferences::Instance().GetInt(NewUserKey, 1) == 1;
    HomeServices::CallCheckAndShowEventPopups();
    // Offer rewards granted while the game was loading are shown on the first screen.
    OfferRewardsNotice::ShowPending();
}

void HomeScreen::OnEnable() {
    if (ButtonStarterPack* starterPack = btnStarterPack.Get()) starterPack->CheckActive();
    if (ButtonVIPOffer* vip = btnVIPOffer.Get()) vip->CheckActive();
}

bool HomeScreen::AcceptTap() {
    // Without an input manager there is no gate, and the tap is accepted.
    if (Corvend::InputManager* input = Corvend::InputManager::Instance();
        input != nullptr && !input->canInput(TouchDelay, true))
        return false;
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}

// `navigate` is a plain function, not a method, so the ad's close callback holds no pointer to
// this screen and may outlive it.
void HomeScreen::PlayWithInterstitialRule(void (*navigate)()) {
    if (HomeServices::CallIsDisableAds() || _isNewUser)
        navigate();
    else
        HomeServices::CallShowInterstitialAd(navigate);
    _isNewUser = false;
    engine::Preferences& preferences = engine::Preferences::Instance();
    preferences.SetInt(NewUserKey, 0);
    preferences.Save();
}

void HomeScreen::PlayMode9x9Normal() {
    if (AcceptTap()) PlayWithInterstitialRule(&LoadClassic);
}

void HomeScreen::PlayMode9x9Journey() {
    if (AcceptTap()) PlayWithInterstitialRule(&LoadJourney);
}

// Opening the map leaves the new-user flag alone, so a new player's first level started from there
// is still free of an interstitial.
void HomeScreen::GoToLevelMap() {
    if (!AcceptTap()) return;
    if (NavigationController* nav = Navigation()) nav->LoadToLevelMap(nullptr, true);
}

void HomeScreen::GotoMainMenu() {
    if (!AcceptTap()) return;
    if (NavigationController* nav = Navigation()) nav->LoadToMainMenu(nullptr, true);
}

// Loads directly, without the interstitial rule, and does not use up the new-user flag.
void HomeScreen::OnDailyPuzzleButtonPressed() {
    if (!AcceptTap()) return;
    if (NavigationController* nav = Navigation()) nav->LoadDailyPuzzleLevel(nullptr, true);
}
