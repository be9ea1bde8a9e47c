/*
 * Tests the daily puzzle from its stored data to its screens: one puzzle per local date, a reward
 * granted once, a button that counts down to midnight, and a win popup that leads back to the
 * menu. The manager, the player record and the level table are process-wide singletons, so the
 * fixture resets them around each test and points storage at a temporary folder. Tests move the
 * driver's clock to change the date and drop the singletons to imitate a restart. The popup's ad
 * calls are replaced through static hooks.
 */
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/daily/DailyPuzzleButton.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/daily/DailyPuzzleWinPopup.h"
#include "play/levels/LevelDesign.h"
#include "shell/input/InputManager.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace daily_tests {
namespace {

// Local time is UTC + 2 h in these tests, so local dates and UTC dates differ.
constexpr std::chrono::minutes LocalOffset{120};

class DailyPuzzleTest : public ::testing::Test {
protected:
    // Storage is redirected before the singletons are dropped, so instances created afterwards
    // work on this test's folder and not on data left by another test.
    DailyPuzzleTest() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        LevelDesign::LevelDesign::ResetInstanceForTests();
        DailyPuzzleDataManager::ResetInstanceForTests();
        DailyPuzzleWinPopup::ResetHooks();
        Corvend::InputManager::isTouchAvailable = true;
        auto& levels = LevelDesign::LevelDesign::Instance().Levels;
        levels.clear();
        // Levels 1 to 20 are the whole table, which fixes the range a new puzzle's level may come
        // from.
        for (int level = 1; level <= 20; ++level) levels.push_back({level, level, 1});
        driver.Clock.SetLocalOffset(LocalOffset);
        scene = &driver.LoadEmptyScene("Home");
    }
    // The body runs before the members are destroyed, so the singletons and hooks are reset while
    // the folder and the driver still exist.
    ~DailyPuzzleTest() override {
        DailyPuzzleWinPopup::ResetHooks();
        Corvend::InputManager::isTouchAvailable = true;
        DailyPuzzleDataManager::ResetInstanceForTests();
        LevelDesign::LevelDesign::ResetInstanceForTests();
        TilvaroUserData::ResetInstanceForTests();
    }

    // Sets the device clock to a local date and time.
    void LocalTime(int year, int month, int day, int hour, int minute, int second = 0) {
        const DateTime local = DateTime::FromParts(year, month, day, hour, minute, second);
        driver.Clock.SetUtc(local.ToTimePoint() - LocalOffset);
    }
    // A new process: the manager and the record are read again from disk.
    static DailyPuzzleDataManager& Restart() {
        DailyPuzzleDataManager::ResetInstanceForTests();
        TilvaroUserData::ResetInstanceForTests();
        return DailyPuzzleDataManager::Instance();
    }

    testing_support::TempFolder folder;
    // Frames of 1/64 s, so one second of countdown is exactly 64 frames.
    testing_support::FrameDriver driver{15625};
    engine::Scene* scene = nullptr;
};

TEST_F(DailyPuzzleTest, OnePuzzlePerLocalDayWhateverItsState) {
    // The field won completes the current puzzle before the clock moves, so it concerns the day
    // being left. The field newPuzzle tells whether the restart at the new time must replace that
    // puzzle.
    struct Case {
        const char* name;
        int day, hour, minute;
        bool won;
        bool newPuzzle;
    };
    // Each start follows the one before it.
    const Case starts[] = {
        {"same day later", 10, 23, 59, false, false},
        {"just after local midnight", 11, 0, 1, false, true},
        {"won, same day", 11, 18, 30, true, false},
        {"won, next day", 12, 0, 1, true, true},
        {"clock set back a day", 11, 12, 0, false, true},
    };
    LocalTime(2026, 3, 10, 8, 0);
    // Taken as a copy, because Restart drops the manager that holds the original.
    DailyPuzzleDataManager::DailyPuzzleData previous = *DailyPuzzleDataManager::Instance().Data;
    // The creation time is local midnight, not 08:00, so every start on one date yields the same
    // string.
    EXPECT_EQ(previous.CreateTime, TimeUtils::ToTicksAsString(DateTime::FromParts(2026, 3, 10)));
    EXPECT_FALSE(previous.IsCompleted);
    for (const Case& c : starts) {
        SCOPED_TRACE(c.name);
        if (c.won) DailyPuzzleDataManager::Instance().CompleteDailyPuzzle();
        LocalTime(2026, 3, c.day, c.hour, c.minute);
        DailyPuzzleDataManager& daily = Restart();
        ASSERT_TRUE(daily.Data);
        EXPECT_EQ(daily.Data->CreateTime, TimeUtils::ToTicksAsString(DateTime::FromParts(2026, 3, c.day)));
        // A new puzzle is recognised by its date and cleared completion only; its level and reward
        // are random and may repeat the old ones. Going back from 12 to 11 March also makes a new
        // puzzle, so any change of date counts, not just a later one.
        if (c.newPuzzle) {
            EXPECT_FALSE(daily.Data->IsCompleted);
        } else {
            EXPECT_EQ(daily.Data->RandomLevel, previous.RandomLevel);
            EXPECT_EQ(daily.Data->Reward, previous.Reward);
            EXPECT_EQ(daily.Data->IsCompleted, c.won);
        }
        previous = *daily.Data;
    }
}

TEST_F(DailyPuzzleTest, NewPuzzlesPlayALevelOfTheTableAndNeverRewardBreak) {
    engine::Random::Shared().Seed(7);
    DailyPuzzleDataManager& daily = DailyPuzzleDataManager::Instance();
    std::map<SkillButtonID, int> rewards;
    std::map<int, int> levels;
    // Four equally likely rewards over 2000 draws average 500 each. The limits of 400 and 600 lie
    // about five standard deviations away, so they catch a skewed choice without depending closely
    // on the seed.
    for (int i = 0; i < 2000; ++i) {
        const auto made = daily.CreateNewData();
        ++rewards[made.Reward];
        ++levels[made.RandomLevel];
    }
    // Uses count because indexing the map would insert the missing key.
    EXPECT_EQ(rewards.count(SkillButtonID::BREAK), 0u);
    for (SkillButtonID id : {SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE, SkillButtonID::SHAKE}) {
        EXPECT_GT(rewards[id], 400) << static_cast<int>(id);
        EXPECT_LT(rewards[id], 600) << static_cast<int>(id);
    }
    // The map is sorted by level, so its two ends are the lowest and highest drawn. With 20
    // distinct keys between 1 and 20, no level was left out.
    EXPECT_EQ(levels.begin()->first, 1);
    EXPECT_EQ(levels.rbegin()->first, 20);
    EXPECT_EQ(levels.size(), 20u);
}

TEST_F(DailyPuzzleTest, CompletingGrantsTheRewardOnceAndIsSaved) {
    DailyPuzzleDataManager& daily = DailyPuzzleDataManager::Instance();
    const SkillButtonID reward = daily.Data->Reward;
    const int before = TilvaroUserData::Instance().SecuredData.GetBoosterAmount(reward);
    daily.CompleteDailyPuzzle();
    // The repeated call must leave the booster amount alone, hence before + 1 and not before + 2.
    daily.CompleteDailyPuzzle();
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetBoosterAmount(reward), before + 1);

    DailyPuzzleDataManager& again = Restart();
    EXPECT_TRUE(again.Data->IsCompleted);
    // The record was reloaded too, so this shows that the booster was saved along with the
    // completion, and that loading a completed puzzle grants nothing more.
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetBoosterAmount(reward), before + 1);
}

TEST_F(DailyPuzzleTest, CountdownTextIsHoursMinutesSecondsOfTwoDigits) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // The second case is 25449 seconds, which splits into 7 h, 4 min and 9 s with zeros padded in.
    // A negative span shows as zero, which covers a countdown read just past its end.
    for (Case c : {Case{5 * 3600 + 30 * 60, "05:30:00"}, Case{7 * 3600 + 4 * 60 + 9, "07:04:09"},
                   Case{0, "00:00:00"}, Case{-5, "00:00:00"}, Case{23 * 3600 + 59 * 60 + 59, "23:59:59"}}) {
        EXPECT_EQ(DailyPuzzleButton::FormatCountdown(TimeSpan::FromSeconds(c.seconds)), c.text);
    }
}

TEST_F(DailyPuzzleTest, ButtonCountsDownAWonPuzzleAndOpensAgainAfterMidnight) {
    // Midnight is 5 h 30 min away, which gives the first countdown text below.
    LocalTime(2026, 3, 10, 18, 30);
    DailyPuzzleDataManager::Instance().CompleteDailyPuzzle();

    engine::GameObject& root = scene->CreateObject("DailyPuzzle");
    // The root stays inactive while the fields are wired, so the component finds all of them set
    // when it is activated.
    root.SetActive(false);
    auto& component = root.AddComponent<DailyPuzzleButton>();
    engine::GameObject& panel = scene->CreateObject("Panel");
    panel.SetActive(false);
    component.pnlDailyPuzzle = &panel;
    component.button = &scene->CreateObject("Button").AddComponent<engine::Button>();
    auto& text = scene->CreateObject("Countdown").AddComponent<engine::Text>();
    component.txtRefreshTime = &text;
    engine::GameObject& dot = scene->CreateObject("Notify");
    component.imgNotify = &dot;
    root.SetActive(true);

    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(text.GetText(), "05:30:00");
    EXPECT_TRUE(text.GetGameObject().ActiveSelf());
    EXPECT_FALSE(dot.ActiveSelf());
    EXPECT_FALSE(component.button.Get()->Interactable());
    EXPECT_TRUE(component.IsCountingDown());

    // One second is 64 frames here, so the text must have dropped by exactly one second.
    driver.StepSeconds(1.0);
    EXPECT_EQ(text.GetText(), "05:29:59");

    // The jump leaves two seconds of the day and the three stepped ones cross midnight. The
    // running countdown must then fetch the new puzzle by itself, without a restart or a
    // reactivation.
    LocalTime(2026, 3, 10, 23, 59, 58);
    driver.StepSeconds(3.0);
    ASSERT_TRUE(DailyPuzzleDataManager::Instance().Data);
    EXPECT_FALSE(DailyPuzzleDataManager::Instance().Data->IsCompleted) << "the next day's puzzle";
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
    EXPECT_TRUE(dot.ActiveSelf());
    EXPECT_TRUE(component.button.Get()->Interactable());
    EXPECT_FALSE(component.IsCountingDown());

    // The puzzle is completed while the button is hidden, so only reading the state again on
    // activation can start the countdown.
    root.SetActive(false);
    DailyPuzzleDataManager::Instance().CompleteDailyPuzzle();
    root.SetActive(true);
    EXPECT_TRUE(component.IsCountingDown());
    root.SetActive(false);
    EXPECT_FALSE(component.IsCountingDown()) << "stopped while hidden";
}

TEST_F(DailyPuzzleTest, WinPopupShowsTheRewardPictureWhenTheGateAllows) {
    engine::GameObject& object = scene->CreateObject("DailyWin");
    auto& popup = object.AddComponent<DailyPuzzleWinPopup>();
    auto& image = scene->CreateObject("Reward").AddComponent<engine::Image>();
    popup.imgReward = &image;
    for (const char* name : {"icon_undo", "icon_reroll", "icon_rotate", "icon_hammer", "icon_shake"})
        popup.rewardSpriteList.push_back(engine::Sprite::Named(name));
    object.SetActive(false);

    auto data = std::make_shared<DailyPuzzleWinPopup::Data>();
    data->Reward = SkillButtonID::ROTATE;
    popup.Show(data, nullptr);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(image.GetSprite(), engine::Sprite::Named("icon_rotate"));

    // A second show inside the gate's time is refused.
    object.SetActive(false);
    // The reward changes to one whose picture is not on show, so an image that still shows the
    // rotate icon later proves it was not touched.
    data->Reward = SkillButtonID::SHAKE;
    popup.Show(data, nullptr);
    EXPECT_FALSE(popup.IsOpen());

    // A reward without a picture leaves the picture as it was.
    driver.StepSeconds(0.3);
    // Only the undo and reroll pictures remain, so the shake reward finds none; the popup must
    // open all the same.
    popup.rewardSpriteList.resize(2);
    popup.Show(data, nullptr);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(image.GetSprite(), engine::Sprite::Named("icon_rotate"));
}

TEST_F(DailyPuzzleTest, LeavingTheWinPopupWaitsForTheInterstitialUnlessAdsAreRemoved) {
    for (bool adsRemoved : {false, true}) {
        SCOPED_TRACE(adsRemoved);
        int interstitials = 0;
        // Holds the popup's callback so the test decides when the ad closes. It stays empty when
        // ads are removed, hence the check before the call.
        std::function<void()> closeAd;
        // The hooks are static and capture this pass's locals by reference, so each pass must
        // install its own before it uses the popup.
        DailyPuzzleWinPopup::IsDisableAds = [&] { return adsRemoved; };
        DailyPuzzleWinPopup::ShowInterstitialAd = [&](std::function<void()> onClosed) {
            ++interstitials;
            closeAd = std::move(onClosed);
        };
        engine::GameObject& object = scene->CreateObject("DailyWin");
        auto& popup = object.AddComponent<DailyPuzzleWinPopup>();
        popup.GoToMainMenu();
        EXPECT_EQ(interstitials, adsRemoved ? 0 : 1);
        if (closeAd) closeAd();
        driver.StepSeconds(0.3);
    }
}

} // namespace
} // namespace daily_tests
