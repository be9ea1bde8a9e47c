/*
 * Taps the home screen's buttons and checks which scene and game mode follow, and whether an
 * interstitial comes in between. The stored new-user preference links the tests: a play tap writes
 * 0 to it, and the next play tap reads that value to decide on an ad. Ads are answered by hand
 * through the fixture, so a test can look at the screen while it is still waiting. The daily
 * puzzle, the settings button and the trip to the level map and back are covered as well.
 */
#include "HomeFixture.h"

#include "engine/ui/Button.h"
#include "play/daily/DailyPuzzleButton.h"
#include "screens/home/HomeScreen.h"
#include "screens/home/JourneyButton.h"
#include "shell/audio/SettingButton.h"
#include "shell/audio/SettingsScreenHook.h"

namespace home_tests {
namespace {

using Nav = NavigationController;

class HomeScreenTest : public HomeFixture {
protected:
    // The hook is static and a test may leave in it a lambda that refers to its own local
    // variables, so it is dropped before the base class unloads the scenes.
    ~HomeScreenTest() override { Corvend::SettingsScreenHook::Reset(); }

    // The preferences as the next launch reads them from disk.
    int SavedNewUser() {
        engine::Preferences::Open(folder / "prefs.json");
        // The default of -1 tells a key that was never written from a stored 0.
        return engine::Preferences::Instance().GetInt(HomeScreen::NewUserKey, -1);
    }
};

TEST_F(HomeScreenTest, AFreshInstallsFirstPlayTapSkipsTheInterstitialAndTheNextOneWaitsForIt) {
    Go(Nav::MainScene);
    ASSERT_EQ(ActiveScene(), Nav::MainScene);
    EXPECT_TRUE(Called("EventPopups"));
    EXPECT_TRUE(Called("event enter_home_screen"));

    Tap(*Main.ClassicButton);
    Settle();
    EXPECT_EQ(ActiveScene(), Nav::GameplayScene);
    EXPECT_EQ(DataHelper::CurrentGameMode(), GameMode::Mode9x9Normal);
    EXPECT_FALSE(Called("Interstitial")) << "ads are on, but this is the player's first game";
    EXPECT_EQ(SavedNewUser(), 0);

    // The first tap stored 0, so the same button now takes the returning player's path.
    Go(Nav::MainScene);
    Tap(*Main.ClassicButton);
    Settle();
    EXPECT_EQ(Count("Interstitial"), 1);
    EXPECT_EQ(ActiveScene(), Nav::MainScene) << "the board waits for the ad to close";
    // The board loads from the ad's close callback; without this call the home scene would stay
    // active.
    CloseInterstitial();
    Settle();
    EXPECT_EQ(ActiveScene(), Nav::GameplayScene);
}

TEST_F(HomeScreenTest, PlayButtonsFollowTheInterstitialRule) {
    struct Case {
        const char* name;
        int storedNewUser;  // -1: never stored
        bool adsRemoved;
        bool journey;  // the level map's play button instead of the home's classic button
        bool expectAd;
        GameMode mode;
    };
    // An ad is expected only when 0 is stored and ads are not removed. A missing key and a stored
    // 1 both count as a new player, and either play button follows the same rule.
    const Case cases[] = {
        {"fresh install, classic", -1, false, false, false, GameMode::Mode9x9Normal},
        {"stored as new, classic", 1, false, false, false, GameMode::Mode9x9Normal},
        {"returning, classic", 0, false, false, true, GameMode::Mode9x9Normal},
        {"returning, ads removed, classic", 0, true, false, false, GameMode::Mode9x9Normal},
        {"fresh install, journey", -1, false, true, false, GameMode::Mode9X9LevelBase},
        {"returning, journey", 0, false, true, true, GameMode::Mode9X9LevelBase},
        {"returning, ads removed, journey", 0, true, true, false, GameMode::Mode9X9LevelBase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls.clear();
        Interstitials.clear();
        // The case before this one left 0 behind. For -1 the key stays deleted, so the screen
        // really finds nothing stored.
        engine::Preferences::Instance().DeleteKey(HomeScreen::NewUserKey);
        if (c.storedNewUser >= 0) engine::Preferences::Instance().SetInt(HomeScreen::NewUserKey, c.storedNewUser);
        AdsRemoved = c.adsRemoved;
        // No case expects Tutorial, so the mode check below cannot pass on a value left by the
        // previous case.
        DataHelper::SetCurrentGameMode(GameMode::Tutorial);

        Go(c.journey ? Nav::LevelMapScene : Nav::MainScene);
        Tap(c.journey ? *Map.PlayButton : *Main.ClassicButton);
        Settle();
        EXPECT_EQ(Called("Interstitial"), c.expectAd);
        if (c.expectAd) {
            EXPECT_NE(ActiveScene(), Nav::GameplayScene);
            CloseInterstitial();
            Settle();
        }
        EXPECT_EQ(ActiveScene(), Nav::GameplayScene);
        EXPECT_EQ(DataHelper::CurrentGameMode(), c.mode);
        EXPECT_EQ(SavedNewUser(), 0);
    }
}

TEST_F(HomeScreenTest, TheDailyPuzzleNeverWaitsForAnInterstitial) {
    // A returning player with ads on is the case in which the classic button does show an
    // interstitial, so its absence here is due to the daily button itself.
    engine::Preferences::Instance().SetInt(HomeScreen::NewUserKey, 0);
    DailyPuzzleDataManager::Instance().RefreshData(false);
    Go(Nav::MainScene);
    ASSERT_TRUE(Main.DailyButton->Interactable());
    EXPECT_TRUE(Shown(Main.Daily->imgNotify));
    EXPECT_FALSE(Shown(&Main.Daily->txtRefreshTime.Get()->GetGameObject()));

    Tap(*Main.DailyButton);
    Settle();
    EXPECT_FALSE(Called("Interstitial"));
    EXPECT_EQ(ActiveScene(), Nav::GameplayScene);
    EXPECT_EQ(DataHelper::CurrentGameMode(), GameMode::DailyPuzzle);
}

TEST_F(HomeScreenTest, AWonDailyPuzzleShowsItsCountdownUnderADisabledButton) {
    // At 18:30 the countdown to midnight starts from 05:30:00. A few seconds of loading bring it
    // to 05:29:5x, and cutting the text to seven characters leaves the last digit free.
    driver.Clock.SetUtc(DateTime::FromParts(2026, 12, 27, 18, 30, 0).ToTimePoint());
    DailyPuzzleDataManager& daily = DailyPuzzleDataManager::Instance();
    daily.RefreshData(true);
    daily.Data->IsCompleted = true;
    // The win is set and saved before the scene loads, because the button's state is checked right
    // after loading.
    daily.SaveData();

    Go(Nav::MainScene);
    EXPECT_FALSE(Main.DailyButton->Interactable());
    EXPECT_FALSE(Shown(Main.Daily->imgNotify));
    ASSERT_TRUE(Shown(&Main.Daily->txtRefreshTime.Get()->GetGameObject()));
    // A few seconds of loading have passed since 18:30:00; local midnight is 5.5 hours away.
    EXPECT_EQ(TextOf(Main.Daily->txtRefreshTime).substr(0, 7), "05:29:5");

    // The click lands on a disabled button, so the home scene must still be active once a scene
    // change would have had time to finish.
    Tap(*Main.DailyButton);
    Settle();
    EXPECT_EQ(ActiveScene(), Nav::MainScene);
}

TEST_F(HomeScreenTest, TheJourneyButtonOpensTheMapAndTheMapsHomeButtonComesBack) {
    Record().SecuredData.JourneyLevel = 7;
    int settingsOpened = 0;
    // Counts openings in place of a real settings screen; the count is read straight after the
    // tap, with no scene change to wait for.
    Corvend::SettingsScreenHook::Open = [&] { ++settingsOpened; };

    Go(Nav::MainScene);
    EXPECT_EQ(TextOf(Main.Journey->txtProgress), "LVL: 7");
    Tap(*Main.Settings);
    EXPECT_EQ(settingsOpened, 1);

    Tap(*Main.JourneyMapButton);
    Settle();
    ASSERT_EQ(ActiveScene(), Nav::LevelMapScene);
    EXPECT_EQ(TextOf(Map.Journey->txtProgress), "LVL: 7");
    EXPECT_FALSE(Called("Interstitial"));

    Tap(*Map.BackButton);
    Settle();
    EXPECT_EQ(ActiveScene(), Nav::MainScene);
}

} // namespace
} // namespace home_tests
