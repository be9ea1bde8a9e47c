/*
 * Exercises the small widgets of the home screen one at a time: background, offers, more-games
 * link, journey label, toggle and mode panel. Widgets that depend on saved data are tested in the
 * built home scene, with the record prepared before Go loads it. The toggle and the mode panel are
 * put together by hand on a bare canvas, which gives control over the order in which their parts
 * wake. Timing checks step the driver by set amounts instead of waiting in real time.
 */
#include "HomeFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "play/goals/GoalHooks.h"
#include "screens/home/ButtonStarterPack.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/HttpDateText.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/time/TrustedTimeSettings.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "screens/home/ButtonVIPOffer.h"
#include "screens/home/CustomToggle.h"
#include "screens/home/GameBackgroundImage.h"
#include "screens/home/HomeSeams.h"
#include "screens/home/JourneyButton.h"
#include "screens/home/MoregamesButton.h"
#include "screens/home/SelectMode.h"
#include "shell/popups/PopupLayout.h"

#include <map>
#include <set>

namespace home_tests {
namespace {

using Nav = NavigationController;

class HomeWidgetsTest : public HomeFixture {
protected:
    // The seams are static, so they are removed here as well, in case a test ends before its own
    // Reset.
    ~HomeWidgetsTest() override { HomeSeams::Reset(); }

    // Gives a scene that holds nothing but a canvas. The fixture's Canvas member is not set by
    // this, so Settle does not fit this canvas, and the returned reference lasts only until the
    // next scene load.
    engine::GameObject& EmptyCanvas() {
        driver.LoadEmptyScene("Widgets");
        engine::GameObject& canvas = driver.Runtime.Scenes().ActiveScene()->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }
};

TEST_F(HomeWidgetsTest, ANewBackgroundIsOneOfTheFourAndRarelyTheOneItReplaces) {
    const std::set<std::string> all{"Background1", "Background2", "Background3", "Background4"};
    // Counts draws with no current background against draws that replace Background3.
    std::map<std::string, int> fresh, replacing;
    for (int i = 0; i < 600; ++i) {
        ++fresh[GameBackgroundImage::GetRandomBgID("")];
        ++replacing[GameBackgroundImage::GetRandomBgID("Background3")];
    }
    std::set<std::string> names;
    for (const auto& [name, count] : fresh) names.insert(name);
    for (const auto& [name, count] : replacing) names.insert(name);
    // Comparing whole sets catches both a picture that is never drawn and a tag outside the four.
    EXPECT_EQ(names, all);
    // Four equal chances give about 150 of 600 draws each, so 100 leaves room for chance.
    for (const std::string& name : all) EXPECT_GT(fresh[name], 100) << name;
    // Six draws in a row must all hit it: about once in 4096 calls.
    EXPECT_LT(replacing["Background3"], 6);
    // The other three share nearly all 600 draws, about 200 each. With plain equal chances the
    // count would be near 150.
    EXPECT_GT(replacing["Background1"], 150);

    HomeSeams::Install();
    const std::string next = GoalHooks::CallGetRandomBgID("Background1");
    // Checks the prefix only, since the draw may, rarely, return the current tag again.
    EXPECT_EQ(next.rfind("Background", 0), 0u) << next;
    HomeSeams::Reset();
    // With the seam removed the hook hands back the tag it was given.
    EXPECT_EQ(GoalHooks::CallGetRandomBgID("Background1"), "Background1");
}

TEST_F(HomeWidgetsTest, TheBackgroundIsTheStoredTagsPictureOrANewTagThatIsSaved) {
    struct Case {
        const char* stored;
        bool kept;
    };
    // A known tag is kept, while an empty and an unknown one are both replaced by a drawn tag.
    for (const Case& c : {Case{"Background2", true}, Case{"", false}, Case{"Background9", false}}) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        Record().CurrentBgID = c.stored;
        Go(Nav::MainScene);
        const std::string shown = Record().CurrentBgID;
        if (c.kept) EXPECT_EQ(shown, c.stored);
        else EXPECT_EQ(shown.rfind("Background", 0), 0u) << shown;
        EXPECT_NE(shown, "Background9");
        EXPECT_EQ(Main.Background->image.Get()->GetSprite(), engine::Sprite::Named(shown));
        // The tag drawn for a missing picture is in the saved record.
        TilvaroUserData::ResetInstanceForTests();
        // The instance has been reset, so this reads the record afresh; a tag held only in memory
        // would not be found.
        EXPECT_EQ(Record().CurrentBgID, shown);
    }
}

TEST_F(HomeWidgetsTest, TheStarterPackButtonShowsOnlyWhileItsOfferRunsAndTheVIPButtonNever) {
    struct Case {
        const char* name;
        bool activated;
        bool purchased;
        bool shown;
    };
    const Case cases[] = {{"no offer", false, false, false},
                          {"on offer", true, false, true},
                          {"bought", true, true, false}};
    // The offer runs on trusted time, against the starter pack of the design data.
    engine::Scene& kept = driver.Runtime.Scenes().PersistentScene();
    kept.CreateObject("Design").AddComponent<Design::DesignData>();
    TrustedTimeSettings offline;
    offline.StartupUrl = "";
    offline.RefreshUrl = "";
    auto& trusted = kept.CreateObject("Clock").AddComponent<UnbiasedTimeByHttp>(offline);
    const DateTime now = DateTime::FromParts(2026, 1, 1, 12);
    // Hands the clock its time as HTTP date text, so the offer is judged at noon on 1 January and
    // not by the machine's date.
    ASSERT_TRUE(trusted.UpdateDateTime(HttpDateText(now)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls.clear();
        StarterPackData& pack = Record().TrackingData.StarterPack;
        // Wipes the activation and purchase of the case before, since all cases share one record.
        pack = {};
        // The offer runs from noon to noon the next day and each case takes only seconds, so in
        // the bought case it is the purchase, not the end of the offer, that hides the button.
        if (c.activated) Record().TrackingData.ActivateStarterPack(now, now.AddDays(1));
        if (c.purchased) pack.PurchaseDate = TimeUtils::ToTicksAsString(now);
        Record().SecuredData.JourneyLevel = 4;
        Go(Nav::MainScene);
        EXPECT_EQ(Main.StarterPack->GetGameObject().ActiveSelf(), c.shown);
        EXPECT_FALSE(Main.VIPOffer->GetGameObject().ActiveSelf());
        if (c.shown) {
            Tap(*Main.StarterPack);
            EXPECT_TRUE(Called("starter_pack_tap 4"));
        }
    }
}

TEST_F(HomeWidgetsTest, MoreGamesReportsTheTapAtOnceAndOpensTheLinkAMomentLater) {
    Go(Nav::MainScene);
    Main.MoreGames->moreGamesUrl = "https://example.com/more";
    // Clicks through the pointer directly, because Tap also steps 0.3 seconds and would run past
    // the delay being measured.
    pointer.Click(Main.MoreGames->GetGameObject());
    EXPECT_TRUE(Called("more_games_tap"));
    EXPECT_FALSE(Called("open https://example.com/more"));
    driver.StepSeconds(0.12);
    EXPECT_FALSE(Called("open https://example.com/more"));
    driver.StepSeconds(0.1);
    // 0.22 seconds have now passed, so the link opens somewhere between 0.12 and 0.22 seconds
    // after the tap, and only once.
    EXPECT_EQ(Count("open https://example.com/more"), 1);
}

TEST_F(HomeWidgetsTest, TheJourneyLabelReadsTheLevelEachTimeItShows) {
    Record().SecuredData.JourneyLevel = 3;
    Go(Nav::MainScene);
    EXPECT_EQ(TextOf(Main.Journey->txtProgress), "LVL: 3");
    Record().SecuredData.JourneyLevel = 4;
    // The label does not follow the record while it stays visible; it takes the new level when its
    // object is switched off and on again.
    EXPECT_EQ(TextOf(Main.Journey->txtProgress), "LVL: 3");
    Main.Journey->GetGameObject().SetActive(false);
    Main.Journey->GetGameObject().SetActive(true);
    EXPECT_EQ(TextOf(Main.Journey->txtProgress), "LVL: 4");
}

TEST_F(HomeWidgetsTest, ACustomToggleShowsTheFaceOfEachChangeButNotOfItsFirstState) {
    engine::GameObject& canvas = EmptyCanvas();
    engine::GameObject& object = PopupLayout::Centred(canvas, "Toggle", {200, 100});
    // Kept inactive while the parts are added, so that the toggle's state and both panels are in
    // place when CustomToggle first becomes active.
    object.SetActive(false);
    engine::Toggle& toggle = object.AddComponent<engine::Toggle>();
    // Sets the starting state without raising a change, so nothing has asked for a face to be
    // swapped yet.
    toggle.SetIsOnWithoutNotify(true);
    engine::GameObject& on = object.CreateChild("On");
    engine::GameObject& off = object.CreateChild("Off");
    CustomToggle& face = object.AddComponent<CustomToggle>();
    face.pnlOn = &on;
    face.pnlOff = &off;
    object.SetActive(true);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf()) << "the scene's first look stays until a change";

    toggle.SetIsOn(false);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    toggle.SetIsOn(true);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
}

TEST_F(HomeWidgetsTest, TheModePanelClosesOnlyThroughAnOpenTouchGate) {
    engine::GameObject& canvas = EmptyCanvas();
    engine::GameObject& panel = PopupLayout::Stretched(canvas, "SelectMode");
    Corvend::SelectMode& mode = panel.AddComponent<Corvend::SelectMode>();

    // With the gate shut the press must be ignored and the panel must stay open.
    Corvend::InputManager::isTouchAvailable = false;
    mode.OnCloseButtonPressed();
    EXPECT_TRUE(panel.ActiveSelf());

    Corvend::InputManager::isTouchAvailable = true;
    // An accepted press closes the panel and also shuts the gate, which has to reopen by itself
    // within 0.3 seconds.
    mode.OnCloseButtonPressed();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(Corvend::InputManager::isTouchAvailable) << "taps stay closed for a moment";
    driver.StepSeconds(0.3);
    EXPECT_TRUE(Corvend::InputManager::isTouchAvailable);
}

} // namespace
} // namespace home_tests
