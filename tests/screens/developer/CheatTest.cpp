/*
 * Drives the developer panel as a person would, by named taps and field entries, and checks what
 * each action leaves in the live record, the saved record, the play counters and the active scene.
 * Tests load the main scene, prepare singletons or hooks, show the panel and then tap, so state
 * that an action reads has to be in place before its tap. Scene jumps need further stepping before
 * the active scene is read. The second fixture reuses the same panel to test the entry that opens
 * it by repeated taps. The code is compiled only when TILVARO_DEVELOPER is nonzero.
 */
#if TILVARO_DEVELOPER

#include "screens/settings/SettingsFixture.h"

#include "engine/platform/Preferences.h"
#include "offers/MisplayHexIntegration.h"
#include "play/levels/LevelupSystem.h"
#include "screens/developer/Cheat.h"
#include "screens/developer/DeveloperInputField.h"
#include "screens/developer/HiddenButton.h"
#include "screens/developer/HiddenButtonOriginal.h"
#include "services/PlayerRecordOperations.h"
#include "shop/IAPDataManager.h"

#include <functional>

namespace settings_tests {
namespace {

class CheatTest : public SettingsFixture {
protected:
    // The operations are static hooks that outlive a test, and one test below replaces
    // IsNoAdsActivated. This body runs before the base fixture's destructor, so the base teardown
    // no longer sees the replacement.
    ~CheatTest() override { PlayerRecordOperations::Reset(); }

    Cheat& Panel() const { return *Developer.Panel; }
    const engine::GameObject& PanelObject() const { return Panel().GetGameObject(); }
    bool PanelOpen() const { return PanelObject().ActiveInHierarchy(); }
    // The extra step runs a frame after Show(), so taps and checks that follow meet a panel that
    // has been through an update.
    void ShowPanel() {
        Panel().Show();
        driver.Step();
    }
    // Types into a field as a player does: a tap on the field, then the keypad.
    void Enter(const std::string& field, const std::string& keys) {
        Tap(PanelObject(), field);
        // '<' stands for the delete key and any other character names its own key, so "12<7" taps
        // Key1, Key2, KeyDEL and Key7 and leaves "17". A character without a matching key object
        // on the panel can't be typed this way.
        for (char key : keys) Tap(PanelObject(), key == '<' ? std::string("KeyDEL") : "Key" + std::string(1, key));
    }
    // The handle is dereferenced without a check, so the panel and its fields must still be alive.
    static DeveloperInputField& Field(const engine::Weak<DeveloperInputField>& field) { return *field.Get(); }
    void Press(void (Cheat::*action)()) {
        (Panel().*action)();
        driver.StepSeconds(0.1);
    }
    std::string ActiveScene() { return driver.Runtime.Scenes().ActiveSceneName(); }
};

// Difficulty indices count from zero while the panel shows them from one: index 2 reads as "3".
// The second number comes from the level table, and the expected text also fixes the results for
// level 99 and for a table with no rows.
TEST_F(CheatTest, ShowWritesTheCurrentAndTheLevelsInitialDifficulty) {
    struct ShowCase {
        int DifficultyIndex;
        int JourneyLevel;
        bool EmptyTable;
        std::string Text;
    };
    LoadMain();
    // The case with the empty table has to stay last, because clearing Levels isn't undone between
    // passes. The panel is not closed between passes either, so the later ones also check that
    // Show() refreshes a panel already open.
    for (const ShowCase& c : {ShowCase{2, 5, false, "Current Difficulty: 3\nInitial Difficulty: 3"},
                              ShowCase{0, 99, false, "Current Difficulty: 1\nInitial Difficulty: 2"},
                              ShowCase{4, 1, true, "Current Difficulty: 5\nInitial Difficulty: 1"}}) {
        TilvaroUserData::Instance().CurrentDifficultyIndex = c.DifficultyIndex;
        TilvaroUserData::Instance().SecuredData.JourneyLevel = c.JourneyLevel;
        if (c.EmptyTable) LevelDesign::LevelDesign::Instance().Levels.clear();
        ShowPanel();
        EXPECT_TRUE(PanelOpen());
        EXPECT_EQ(Panel().txtCurrentDifficulty.Get()->GetText(), c.Text);
    }
}

TEST_F(CheatTest, TheKeypadTypesIntoTheFieldLastTapped) {
    LoadMain();
    ShowPanel();
    Enter("InputLevel", "12<7");
    EXPECT_EQ(Field(Panel().levelInputField).text(), "17");
    EXPECT_EQ(TextIn(*PanelObject().FindDeep("InputLevel"), "Text"), "17");
    // Moving to a second field must leave the first one's "17" alone, which shows that the shared
    // keypad follows the last tapped field.
    Enter("InputPoints", "-5");
    EXPECT_EQ(Field(Panel().inputField).text(), "-5");
    EXPECT_EQ(Field(Panel().levelInputField).text(), "17");
    // A field nobody typed into keeps showing its placeholder, so keys don't leak into it.
    EXPECT_EQ(TextIn(*PanelObject().FindDeep("InputDifficulty"), "Text"), "Difficulty") << "the placeholder";
}

// Entry is the raw text put in the field and Level the journey level expected in the saved record.
struct LevelCase {
    std::string Name;
    std::string Entry;
    int Level;
};

class CheatLevelTest : public CheatTest, public ::testing::WithParamInterface<LevelCase> {};

// Levels are kept between 1 and the table size: "0" and "-3" both become 1, and "999" becomes
// TableSize. Blanks around a number are accepted, so " 12 " gives 12.
TEST_P(CheatLevelTest, ALevelJumpIsClampedToTheTableSavedAndPlayed) {
    LoadMain();
    ShowPanel();
    // The text is set directly rather than typed, so an entry isn't limited to what the keypad
    // offers.
    Field(Panel().levelInputField).SetText(GetParam().Entry);
    Tap(PanelObject(), "BtnLoadLevel");
    EXPECT_FALSE(PanelOpen());
    // The panel closes with the tap, but the scene change is given two seconds of frames before
    // the active scene is read.
    driver.StepSeconds(2);
    EXPECT_EQ(ActiveScene(), NavigationController::GameplayScene);
    EXPECT_EQ(SavedRecord().SecuredData.JourneyLevel, GetParam().Level);
}

INSTANTIATE_TEST_SUITE_P(Developer, CheatLevelTest,
                         ::testing::Values(LevelCase{"InTable", "7", 7}, LevelCase{"Zero", "0", 1},
                                           LevelCase{"Negative", "-3", 1}, LevelCase{"LastRow", "40", 40},
                                           LevelCase{"PastTheTable", "999", SettingsFixture::TableSize},
                                           LevelCase{"Blanks", " 12 ", 12}),
                         [](const auto& info) { return info.param.Name; });

struct DifficultyCase {
    std::string Name;
    int Steps;  // difficulty steps of the play scene's counters; 0 for none in the scene
    std::string Entry;
    // Index counts from zero, while Entry counts from one as on the panel.
    int Index;
};

class CheatDifficultyTest : public CheatTest, public ::testing::WithParamInterface<DifficultyCase> {};

// An entry is reduced by one and kept within the steps: with 4 steps "3" saves 2, "9" saves the
// last index 3 and "0" saves 0.
TEST_P(CheatDifficultyTest, ADifficultyIsClampedToTheStepsSavedAndPlayed) {
    const DifficultyCase& c = GetParam();
    LoadMain();
    // The table is resized before the counters are created and stepped, so they start with the
    // number of steps the case asks for. With 0 no counters exist, and then even "3" saves index
    // 0.
    if (c.Steps > 0) {
        LevelDesign::LevelDesign::Instance().ShapeSpawnDifficulties.resize(static_cast<size_t>(c.Steps));
        Base.Content->CreateChild("Levels").AddComponent<LevelupSystem>();
        driver.Step();
    }
    ShowPanel();
    Field(Panel().difficultyInputField).SetText(c.Entry);
    Tap(PanelObject(), "BtnSetDifficulty");
    EXPECT_FALSE(PanelOpen());
    driver.StepSeconds(2);
    EXPECT_EQ(ActiveScene(), NavigationController::GameplayScene);
    EXPECT_EQ(SavedRecord().CurrentDifficultyIndex, c.Index);
}

INSTANTIATE_TEST_SUITE_P(Developer, CheatDifficultyTest,
                         ::testing::Values(DifficultyCase{"ZeroIsTheFirst", 4, "0", 0},
                                           DifficultyCase{"InRange", 4, "3", 2},
                                           DifficultyCase{"PastTheLastIsTheLast", 4, "9", 3},
                                           DifficultyCase{"WithoutCountersOnlyTheFirst", 0, "3", 0}),
                         [](const auto& info) { return info.param.Name; });

struct BadEntryCase {
    std::string Name;
    std::string Field;
    std::string Button;
};

class CheatBadEntryTest : public CheatTest, public ::testing::WithParamInterface<BadEntryCase> {};

// A rejected entry must differ from a clamped one: the panel stays open, no scene is loaded and
// neither the points nor the record move.
TEST_P(CheatBadEntryTest, AnEntryThatIsNotAWholeNumberLeavesThePanelOpenAndChangesNothing) {
    LoadMain();
    // Counters are present so that wrongly accepted points would have somewhere to go and show up
    // in the total.
    LevelupSystem& levels = Base.Content->CreateChild("Levels").AddComponent<LevelupSystem>();
    driver.Step();
    // Level 3 and index 1 differ from the lower bounds 1 and 0, so an entry wrongly read as zero
    // and clamped would be noticed.
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 3;
    TilvaroUserData::Instance().CurrentDifficultyIndex = 1;
    ShowPanel();
    // These cover no text, letters, a fraction, trailing letters, a sign split from its digit, and
    // 99999999999, which is too large for a 32-bit integer.
    for (const char* entry : {"", "abc", "1.5", "12a", "- 4", "99999999999"}) {
        DeveloperInputField& field = *PanelObject().FindDeep(GetParam().Field)->GetComponent<DeveloperInputField>();
        field.SetText(entry);
        Tap(PanelObject(), GetParam().Button);
        EXPECT_TRUE(PanelOpen()) << entry;
    }
    // This is the same wait as after a successful jump, so a scene change that was merely delayed
    // would be caught.
    driver.StepSeconds(2);
    EXPECT_EQ(ActiveScene(), NavigationController::MainScene);
    EXPECT_EQ(levels.baseData.TotalPoints(), 0);
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.JourneyLevel, 3);
    EXPECT_EQ(TilvaroUserData::Instance().CurrentDifficultyIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Developer, CheatBadEntryTest,
                         ::testing::Values(BadEntryCase{"Points", "InputPoints", "BtnAddPoints"},
                                           BadEntryCase{"Level", "InputLevel", "BtnLoadLevel"},
                                           BadEntryCase{"Difficulty", "InputDifficulty", "BtnSetDifficulty"}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(CheatTest, PointsGoToTheRunningCountersAndClose) {
    LoadMain();
    LevelupSystem& levels = Base.Content->CreateChild("Levels").AddComponent<LevelupSystem>();
    driver.Step();
    ShowPanel();
    Field(Panel().inputField).SetText("37");
    Tap(PanelObject(), "BtnAddPoints");
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(levels.baseData.TotalPoints(), 37);
}

TEST_F(CheatTest, CouponsAreAddedForTheShopAndSaved) {
    LoadMain();
    ShowPanel();
    Tap(PanelObject(), "BtnAddCoupons");
    std::vector<std::string> ids;
    for (const CouponData& coupon : SavedRecord().Coupons) {
        ids.push_back(coupon.CouponId);
        EXPECT_EQ(coupon.PlaceApply, Design::PlaceId::Shop);
    }
    // Comparing the whole list fixes the order too, and fails on an extra, missing or doubled
    // coupon.
    EXPECT_EQ(ids, (std::vector<std::string>{"more_50_percent_values", "more_100_percent_values",
                                             "discount_40_percent"}));
}

TEST_F(CheatTest, SkipAdTicketsAreSpentOnlyWhenOwnedAndTheSpendingIsSaved) {
    LoadMain();
    TilvaroUserData::Instance().SecuredData.SkipAdTickets = 1;
    ShowPanel();
    Tap(PanelObject(), "BtnUseTicket");
    EXPECT_EQ(SavedRecord().SecuredData.SkipAdTickets, 0);
    // With one ticket owned, the first tap takes the count from 1 to 0; the second must leave it
    // at 0 instead of going to -1.
    Tap(PanelObject(), "BtnUseTicket");
    EXPECT_EQ(SavedRecord().SecuredData.SkipAdTickets, 0);
}

TEST_F(CheatTest, TheAdsSwitchCountsForTheAdRemovalTestUntilUninstalled) {
    // The player's own ad removal is held at false, so only the panel's switch can change the
    // answer of IsDisableAds().
    PlayerRecordOperations::IsNoAdsActivated = [] { return false; };
    LoadMain();
    ShowPanel();
    EXPECT_FALSE(IAPDataManager::IsDisableAds());
    const engine::GameObject& ads = *PanelObject().FindDeep("BtnAds");
    EXPECT_EQ(TextIn(ads, "Text"), "ADS: ON");

    Tap(ads);
    EXPECT_TRUE(IAPDataManager::IsDisableAds());
    EXPECT_EQ(TextIn(ads, "Text"), "ADS: OFF");
    EXPECT_TRUE(PanelOpen());

    // Resetting the seams takes the switch out again, so its "off" state must not carry on into
    // IsDisableAds().
    SettingsSeams::Reset();
    EXPECT_FALSE(IAPDataManager::IsDisableAds());
}

TEST_F(CheatTest, ResettingTheDailyPuzzleMakesANewOpenOne) {
    LoadMain();
    DailyPuzzleDataManager& daily = DailyPuzzleDataManager::Instance();
    daily.RefreshData(false);
    // A finished puzzle is saved first; without it, an open puzzle at the end would prove nothing
    // about the reset.
    daily.Data->IsCompleted = true;
    daily.SaveData();
    ShowPanel();
    Tap(PanelObject(), "BtnResetDaily");
    EXPECT_FALSE(PanelOpen());
    // Dropping both instances makes the checks below work on freshly created ones, not on what the
    // button changed in memory.
    DailyPuzzleDataManager::ResetInstanceForTests();
    TilvaroUserData::ResetInstanceForTests();
    // The optional has to hold a puzzle before the next line dereferences it, hence an assertion
    // that stops the test.
    ASSERT_TRUE(DailyPuzzleDataManager::Instance().Data.has_value());
    EXPECT_FALSE(DailyPuzzleDataManager::Instance().Data->IsCompleted);
}

TEST_F(CheatTest, TheLoyaltyHighlightIsArmedAgain) {
    LoadMain();
    Prefs().SetInt(MisplayHexIntegration::HighlightedKey, 1);
    ShowPanel();
    Tap(PanelObject(), "BtnHighlightMisplay");
    // The default of -1 tells a stored 0 from a key that was removed.
    EXPECT_EQ(Prefs().GetInt(MisplayHexIntegration::HighlightedKey, -1), 0);
}

TEST_F(CheatTest, ShopPopupsAreAskedForByName) {
    LoadMain();
    std::vector<std::string> asked;
    Cheat::OpenShopPopup = [&](const std::string& popup, const std::string& item) {
        // The item is joined with a colon only when there is one, so a popup opened without an
        // item is recorded by its bare name.
        asked.push_back(popup + (item.empty() ? "" : ":" + item));
    };
    ShowPanel();
    for (const char* button : {"BtnPopupNoAds", "BtnPopupRewardsMaster", "BtnPopupScoreMadness",
                               "BtnPopupTheHammer", "BtnPopupHighRoller"})
        Tap(PanelObject(), button);
    EXPECT_EQ(asked, (std::vector<std::string>{"UIPopupShopItem:no_ads", "UIPopupShopItem:rewards_master",
                                               "UIPopupShopItem:score_madness", "UIPopupTheHammer",
                                               "UIPopupHighRoller"}));
}

TEST_F(CheatTest, ActionsWithNothingToActOnOnlyClose) {
    LoadMain();
    engine::LogCapture log;
    for (const char* button : {"BtnCompleteLevel", "BtnResetAchievements", "BtnMaxDebugger"}) {
        // Each of these buttons closes the panel, so it is shown anew for every pass.
        ShowPanel();
        Tap(PanelObject(), button);
        EXPECT_FALSE(PanelOpen()) << button;
    }
    EXPECT_TRUE(log.Contains("Reset achievements not implement for this platform"));
    EXPECT_EQ(ActiveScene(), NavigationController::MainScene);
}

// The hidden entry: five quick taps open the panel while the remote flag allows.
class HiddenButtonTest : public CheatTest {
protected:
    // Builds a bare entry of type T whose event opens the panel. T needs a buttonEvent list that
    // takes callbacks.
    template <class T = HiddenButton>
    T& Hidden(bool flagAtStart) {
        // The flag is set before the component is created and stepped, since the entry reads it
        // when it starts. A test that changes the flag later exercises the checks made on each tap
        // instead.
        Config->enableCheatButton = flagAtStart;
        engine::GameObject& object = Base.Content->CreateChild("Hidden");
        object.GetTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        object.GetTransform().SetSizeDelta({200, 200});
        // The clear image gives the button a 200 by 200 area without anything visible.
        object.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
        object.AddComponent<engine::Button>();
        T& hidden = object.AddComponent<T>();
        hidden.buttonEvent.push_back([this] { Panel().Show(); });
        driver.Step();
        return hidden;
    }
    // Taps about a tenth of a second apart.
    void TapQuickly(const engine::Component& target, int taps) {
        for (int i = 0; i < taps; ++i) {
            pointer.Click(target.GetGameObject());
            driver.Step(4);
        }
    }
};

TEST_F(HiddenButtonTest, TheBuiltEntryOpensThePanelOnTheFifthQuickTap) {
    LoadMain();
    Config->enableCheatButton = true;
    HiddenButton& hidden = DeveloperBuilder::BuildHiddenButton(*Base.Content, Panel(), {0, 0});
    driver.Step();
    // Splitting the taps into four and one pins the threshold: the fourth must not open the panel
    // and the fifth must.
    TapQuickly(hidden, 4);
    EXPECT_FALSE(PanelOpen());
    TapQuickly(hidden, 1);
    EXPECT_TRUE(PanelOpen());
    EXPECT_NE(Panel().txtCurrentDifficulty.Get()->GetText().find("Current Difficulty: 1"), std::string::npos);
}

TEST_F(HiddenButtonTest, SlowTapsNeverOpenThePanel) {
    LoadMain();
    HiddenButton& hidden = Hidden(true);
    // Five consecutive taps here span 4 × 0.7 = 2.8 seconds, against about 0.4 in TapQuickly, so
    // no series gets to five in time even though eight taps are made.
    for (int i = 0; i < 8; ++i) {
        pointer.Click(hidden.GetGameObject());
        driver.StepSeconds(0.7);
    }
    EXPECT_FALSE(PanelOpen());
}

TEST_F(HiddenButtonTest, TheRemoteFlagGatesTheEntry) {
    LoadMain();
    HiddenButton& unbound = Hidden(false);
    Config->enableCheatButton = true;
    TapQuickly(unbound, 5);
    EXPECT_FALSE(PanelOpen()) << "the flag was off when it started, so it never listens";

    // This call turns the flag back on for the second entry's start, so the entry does listen; the
    // flag then goes off before the taps.
    HiddenButton& bound = Hidden(true);
    Config->enableCheatButton = false;
    TapQuickly(bound, 5);
    EXPECT_FALSE(PanelOpen()) << "taps do not count while the flag is off";
    // A zero count shows that the taps were ignored, not merely kept from opening the panel.
    EXPECT_EQ(bound.currentTaps(), 0);
}

TEST_F(HiddenButtonTest, TheOriginalEntryNeedsNoRemoteFlag) {
    LoadMain();
    HiddenButtonOriginal& original = Hidden<HiddenButtonOriginal>(false);
    TapQuickly(original, 5);
    EXPECT_TRUE(PanelOpen());
}

} // namespace
} // namespace settings_tests

#endif
