/*
 * Checks the level map: which levels its row shows, which of its two layouts is chosen, and how it
 * reacts to ad answers and to a purchase. OpenMap stores the player's level and then loads the
 * scene, and the tests read the row through SelectMode's current layout. The fixture's two flags
 * choose the layout, and its stored callbacks stand for the native ad's answer. One test builds a
 * three-node row by hand, to reach a case that the map's five-node rows do not.
 */
#include "HomeFixture.h"

#include "engine/ui/Button.h"
#include "screens/home/LevelNodeBuilder.h"
#include "screens/home/UILevelNode.h"
#include "screens/home/UILevelNodeGroup.h"
#include "screens/home/UILevelNodeGroupWithAd.h"
#include "screens/home/UIMainmenu.h"
#include "screens/home/UISelectMode.h"
#include "shell/popups/PopupLayout.h"
#include "shop/IAPDataManager.h"

namespace home_tests {
namespace {

using Nav = NavigationController;
using Status = UILevelNode::Status;
using Layout = UISelectMode::LayoutType;

class LevelMapTest : public HomeFixture {
protected:
    void OpenMap(int journeyLevel) {
        // The level must be stored before the load, because the row is filled in while the map
        // opens.
        Record().SecuredData.JourneyLevel = journeyLevel;
        Go(Nav::LevelMapScene);
        ASSERT_EQ(ActiveScene(), Nav::LevelMapScene);
    }
    // Returns null when no layout has been chosen, so callers compare it with the expected group
    // before using it.
    UILevelNodeGroup* ShownGroup() const {
        const UISelectMode::LayoutData* current = Map.SelectMode->CurrentLayout();
        return current ? current->Layout.Get() : nullptr;
    }
    // Works the status out from what is visible, independently of CurrentStatus. A completed node
    // shows none of the three panels, so Completed is the answer when all are hidden.
    static Status Panels(const UILevelNode& node) {
        const bool active = HomeFixture::Shown(node.pnlActive), inActive = HomeFixture::Shown(node.pnlInActive),
                   soon = HomeFixture::Shown(node.pnlComingSoon);
        // The flags add up as 0 or 1 each, so a sum of 2 means that two panels overlap.
        EXPECT_LE(active + inActive + soon, 1) << "one panel at most";
        return active ? Status::Active : inActive ? Status::InActive : soon ? Status::ComingSoon : Status::Completed;
    }
};

TEST_F(LevelMapTest, TheRowShowsTheLevelsAroundTheCurrentOneNearBothEndsOfTheTable) {
    constexpr Status C = Status::Completed, A = Status::Active, I = Status::InActive, S = Status::ComingSoon;
    struct Case {
        int current;
        int first;
        Status statuses[5];
    };
    // The table has 30 levels; the current level sits in the second place.
    const Case cases[] = {
        {1, 1, {A, I, I, I, I}},  {2, 1, {C, A, I, I, I}},  {10, 9, {C, A, I, I, I}},
        {28, 27, {C, A, I, I, S}}, {30, 29, {C, A, S, S, S}}, {31, 30, {C, A, S, S, S}},
    };
    for (bool withAd : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.current) + (withAd ? " with the ad" : " without it"));
            ImmersiveDisabled = !withAd;
            OpenMap(c.current);
            UILevelNodeGroup* group = ShownGroup();
            // The cast gives both branches one pointer type, since the layout with the ad has a
            // class of its own.
            ASSERT_EQ(group, withAd ? static_cast<UILevelNodeGroup*>(Map.WithAd) : Map.WithoutAd);
            ASSERT_EQ(group->uiLevelNodes.size(), 5u);
            for (size_t i = 0; i < 5; ++i) {
                const UILevelNode& node = *group->uiLevelNodes[i].Get();
                const int level = c.first + static_cast<int>(i);
                EXPECT_EQ(node.CurrentStatus(), c.statuses[i]) << "node " << i;
                EXPECT_EQ(Panels(node), c.statuses[i]) << "node " << i;
                for (const auto& text : node.txtLevels) EXPECT_EQ(TextOf(text), std::to_string(level));
            }
        }
    }
}

TEST_F(LevelMapTest, ARowShorterThanItsActivePlaceKeepsTheCurrentLevelInItsLastNode) {
    driver.LoadEmptyScene("Row");
    engine::GameObject& canvas = driver.Runtime.Scenes().ActiveScene()->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    UILevelNodeGroup& group = LevelNodeBuilder::BuildGroup(canvas, "Row", {{-200, 0}, {0, 0}, {200, 0}}, 150);
    // The active place counts from 1, so 5 lies beyond this row of three and has to be brought
    // back to 3.
    group.activeNode = 5;
    engine::GameObject& menuObject = PopupLayout::Stretched(canvas, "UIMainmenu");
    UIMainmenu& menu = menuObject.AddComponent<UIMainmenu>();
    menu.uiLevelNodeGroup = &group;
    // Starts hidden so that the check after Show proves the menu activates itself.
    menuObject.SetActive(false);
    Record().SecuredData.JourneyLevel = 10;

    menu.Show(nullptr, nullptr);
    EXPECT_TRUE(menuObject.ActiveSelf());
    EXPECT_EQ(group.activeNode, 3);
    std::vector<int> levels;
    for (const auto& node : group.uiLevelNodes) levels.push_back(node.Get()->Level());
    // With level 10 in the third place the row starts two levels earlier, at 8.
    EXPECT_EQ(levels, (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(group.uiLevelNodes[2].Get()->CurrentStatus(), Status::Active);
}

TEST_F(LevelMapTest, TheLayoutFollowsAdRemovalAndTheNativeAdSwitch) {
    struct Case {
        bool adsRemoved;
        bool immersiveDisabled;
        Layout expected;
    };
    // The ad layout needs both flags to be false; either one alone is enough to lose it.
    const Case cases[] = {{false, false, Layout::WithAd},
                          {true, false, Layout::WithoutAd},
                          {false, true, Layout::WithoutAd},
                          {true, true, Layout::WithoutAd}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.adsRemoved ? "ads removed" : "ads on") +
                     (c.immersiveDisabled ? ", native ads off" : ", native ads on"));
        // Cleared before the map opens, so the counts below cover exactly one visit: the ad asked
        // for on opening and the next one requested on leaving.
        Calls.clear();
        AdsRemoved = c.adsRemoved;
        ImmersiveDisabled = c.immersiveDisabled;
        OpenMap(5);
        ASSERT_NE(Map.SelectMode->CurrentLayout(), nullptr);
        EXPECT_EQ(Map.SelectMode->CurrentLayout()->Type, c.expected);
        const bool withAd = c.expected == Layout::WithAd;
        EXPECT_EQ(Map.WithAd->GetGameObject().ActiveSelf(), withAd);
        EXPECT_EQ(Map.WithoutAd->GetGameObject().ActiveSelf(), !withAd);
        EXPECT_EQ(Count("ShowCanvasAd level_map"), withAd ? 1 : 0);
        if (withAd) {
            EXPECT_EQ(AdReference, Map.WithAd->_adPlacement.Get()) << "the ad is laid out over its placement";
            EXPECT_TRUE(HomeFixture::Shown(Map.WithAd->_pnlLoadingAd));
            EXPECT_FALSE(HomeFixture::Shown(Map.WithAd->_pnlLoadAdFailed));
        }
        Go(Nav::MainScene);
        EXPECT_EQ(Count("RequestCanvasAd level_map"), withAd ? 1 : 0)
            << "a fresh ad for the next visit, only where one was shown";
    }
}

TEST_F(LevelMapTest, TheNativeAdsAnswerIsReportedAndAFailureSwapsThePanels) {
    for (bool showed : {true, false}) {
        SCOPED_TRACE(showed ? "shown" : "failed");
        Calls.clear();
        OpenMap(3);
        // Calling an empty std::function throws, so the callback is checked before it is used.
        ASSERT_TRUE(showed ? static_cast<bool>(AdShowed) : static_cast<bool>(AdFailed));
        (showed ? AdShowed : AdFailed)();
        EXPECT_EQ(Called("event native_immersive_level_map_ad_shown"), showed);
        EXPECT_EQ(Called("event native_immersive_level_map_ad_not_shown"), !showed);
        // After success the loading panel stays active, as the ad is drawn over it; only a failure
        // hides it and brings up the failure panel.
        EXPECT_EQ(HomeFixture::Shown(Map.WithAd->_pnlLoadingAd), showed);
        EXPECT_EQ(HomeFixture::Shown(Map.WithAd->_pnlLoadAdFailed), !showed);
        EXPECT_TRUE(Map.WithAd->GetGameObject().ActiveSelf()) << "the map stays as it is";
    }
    // An answer that comes after the map has gone changes nothing.
    Go(Nav::MainScene);
    // The fixture still holds the callback of a map that has been unloaded, so this call must not
    // reach the destroyed panels.
    AdFailed();
}

TEST_F(LevelMapTest, BuyingAdRemovalWhileTheMapIsOpenSwitchesToTheLayoutWithoutTheAd) {
    OpenMap(12);
    ASSERT_EQ(Map.SelectMode->CurrentLayout()->Type, Layout::WithAd);
    // The flag changes before the event is raised, because the listener asks the service again to
    // choose the layout. The switch is checked with no step in between, so it has to happen within
    // Invoke.
    AdsRemoved = true;
    IAPDataManager::OnNoAdsPurchased.Invoke();
    ASSERT_EQ(Map.SelectMode->CurrentLayout()->Type, Layout::WithoutAd);
    EXPECT_FALSE(Map.WithAd->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Map.WithoutAd->GetGameObject().ActiveSelf());
    // Index 1 is the second place, where the current level sits, so the newly shown row was filled
    // for level 12 and not left empty.
    EXPECT_EQ(Map.WithoutAd->uiLevelNodes[1].Get()->Level(), 12);
    EXPECT_EQ(Map.WithoutAd->uiLevelNodes[1].Get()->CurrentStatus(), Status::Active);

    Go(Nav::MainScene);
    // The map is gone; its listener went with it.
    IAPDataManager::OnNoAdsPurchased.Invoke();
    EXPECT_EQ(ActiveScene(), Nav::MainScene);
}

TEST_F(LevelMapTest, EveryNodeStartsThePlayersCurrentLevel) {
    engine::Preferences::Instance().SetInt("newuser", 0);
    // At level 30 the first three nodes are 29 (completed), 30 (active) and 31 (coming soon), so
    // one visit each covers three different statuses.
    for (size_t index : {size_t{0}, size_t{1}, size_t{2}}) {
        SCOPED_TRACE("node " + std::to_string(index + 1));
        // Puts the mode back to one that a node tap does not set, so each round proves its own
        // change.
        DataHelper::SetCurrentGameMode(GameMode::Tutorial);
        OpenMap(30);
        Tap(*Map.WithAd->uiLevelNodes[index].Get());
        Settle();
        EXPECT_EQ(ActiveScene(), Nav::GameplayScene);
        EXPECT_EQ(DataHelper::CurrentGameMode(), GameMode::Mode9X9LevelBase);
        // Tapping the node for 29 or 31 must not move the player's stored level.
        EXPECT_EQ(Record().SecuredData.JourneyLevel, 30);
    }
    // Calls is not cleared between rounds, so this covers all three taps.
    EXPECT_FALSE(Called("Interstitial"));
}

} // namespace
} // namespace home_tests
