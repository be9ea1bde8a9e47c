/*
 * Measures where the revive offers and the win screens put their parts, using rectangles taken
 * from the built scene. BoxOf finds a part by its object name and converts its corners to the
 * units of the screen's root, so parts under different parents can be compared directly. The
 * revive cases check the parts against each other, the panel and the HUD; the win cases check that
 * the shown parts form a column whose gaps stay between 0 and 60 units. A screen has to be opened
 * before a win case measures it, since what is shown depends on the ad frequency and the loyalty
 * meter.
 */
#include "screens/runend/RunEndFixture.h"

#include "screens/hud/HudBuilder.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"

#include <algorithm>
#include <string>
#include <vector>

namespace runend_tests {
namespace {

// A part's rect in its screen root's units: reference units from the screen's centre, y up.
struct Box {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    // The comparisons are strict, so boxes that only touch do not overlap: one ending at 10 and
    // one beginning at 10 are apart.
    bool Overlaps(const Box& other) const {
        return Left < other.Right && other.Left < Right && Bottom < other.Top && other.Bottom < Top;
    }
    // Shared edges count as inside, so a part may fill its panel exactly.
    bool Inside(const Box& outer) const {
        return Left >= outer.Left && Right <= outer.Right && Bottom >= outer.Bottom && Top <= outer.Top;
    }
};

// Lets a failed check print the rectangle as left, bottom .. right, top.
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.Left << ", " << box.Bottom << " .. " << box.Right << ", " << box.Top << "]";
}

// Checks where the closing screens put their parts: nothing drawn over
// anything else, nothing over the HUD's top bar, and no empty band where a
// part is hidden.
class RunEndLayoutTest : public RunEndFixture {
protected:
    void SetUp() override { Start(GameMode::Mode9X9LevelBase); }

    static Box BoxOf(const engine::GameObject& screen, const std::string& part) {
        const engine::GameObject* object = Find(screen, part);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A missing part is reported here and then measured as an all-zero box.
        EXPECT_NE(object, nullptr) << part;
        if (object == nullptr) return {};
        engine::Vector2 corners[4];
        object->GetTransform().WorldCorners(corners);
        const engine::Transform& root = screen.GetTransform();
        // Corners 0 and 2 are taken as the lower left and the upper right, which is enough to
        // describe a part that is not rotated.
        const engine::Vector2 low = root.InverseTransformPoint(corners[0]);
        const engine::Vector2 high = root.InverseTransformPoint(corners[2]);
        return {low.x, low.y, high.x, high.y};
    }

    static void ExpectApart(const engine::GameObject& screen, const std::vector<std::string>& parts) {
        // Starting j after i visits each pair once and never compares a part with itself; six
        // parts make 15 pairs, seven make 21.
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(BoxOf(screen, parts[i]).Overlaps(BoxOf(screen, parts[j])))
                    << parts[i] << " " << BoxOf(screen, parts[i]) << " and " << parts[j] << " "
                    << BoxOf(screen, parts[j]);
    }
};

TEST_F(RunEndLayoutTest, TheReviveOffersPartsStayApartInsideThePanel) {
    // The list is typed with the base class so that one loop can hold both screens, and the trace
    // names the one that failed.
    for (RescueGame* screen : std::initializer_list<RescueGame*>{Screens.Rescue, Screens.RescueWithAd}) {
        SCOPED_TRACE(screen->GetGameObject().Name());
        std::vector<std::string> parts{"Header",           "Countdown",           "TxtDescription",
                                       "BtnRescueWithAds", "BtnRescueWithTicket", "BtnNoThanks"};
        if (screen == Screens.RescueWithAd) parts.push_back("AdPlacement");
        const engine::GameObject& root = screen->GetGameObject();
        ExpectApart(root, parts);
        const Box panel = BoxOf(root, "PnlPopup");
        for (const std::string& part : parts) {
            // The title ribbon may stick out of the panel, so it is held to the top of the screen
            // below instead.
            if (part == "Header") continue;
            EXPECT_TRUE(BoxOf(root, part).Inside(panel)) << part << " " << BoxOf(root, part);
        }
        // The whole panel, title ribbon included, is on the screen.
        EXPECT_GE(panel.Bottom, -960);
        // The reference screen is 1920 units high with its origin in the centre, so its edges lie
        // at -960 and 960.
        EXPECT_LE(BoxOf(root, "Header").Top, 960);
    }
}

TEST_F(RunEndLayoutTest, TheReviveOffersCountersKeepClearOfTheHudTopBarAndThePanel) {
    // The bar is given by centre and size, so its lower edge is the centre's y less half the
    // height.
    const float hudBarBottom = HudBuilder::NormalPanelCentre.y - HudBuilder::NormalPanelSize.y / 2;
    // A square of 96 units around the pause button's centre, 48 to each side.
    const Box pause{HudBuilder::PauseCentre.x - 48, HudBuilder::PauseCentre.y - 48, HudBuilder::PauseCentre.x + 48,
                    HudBuilder::PauseCentre.y + 48};
    for (RescueGame* screen : std::initializer_list<RescueGame*>{Screens.Rescue, Screens.RescueWithAd}) {
        SCOPED_TRACE(screen->GetGameObject().Name());
        const engine::GameObject& root = screen->GetGameObject();
        const Box header = BoxOf(root, "Header");
        const Box close = BoxOf(root, "BtnClose");
        for (const std::string counter : {"TicketCounter", "CoinCounter"}) {
            const Box box = BoxOf(root, counter);
            EXPECT_LT(box.Top, hudBarBottom) << counter << " " << box;
            EXPECT_FALSE(box.Overlaps(pause)) << counter;
            // Together with the check against the bar, this confines a counter to the band between
            // the HUD and whichever reaches higher, the title or the close button.
            EXPECT_GT(box.Bottom, std::max(header.Top, close.Top)) << counter << " " << box;
            EXPECT_TRUE(box.Inside({-540, -960, 540, 960})) << counter << " " << box;
        }
        ExpectApart(root, {"TicketCounter", "CoinCounter"});
    }
}

// The win screens' parts from the top down, with only what is shown.
struct WinCase {
    const char* Name;
    bool WithAd;
    bool MeterShown;
    int Frequency;
    std::vector<std::string> Column;
};

class RunEndWinLayoutTest : public RunEndLayoutTest, public ::testing::WithParamInterface<WinCase> {};

// Each shown part sits right under the one above it, the button right under
// the last shown one, and the panel ends just below the button.
TEST_P(RunEndWinLayoutTest, ShownPartsFollowEachOtherWithoutAnEmptyBand) {
    const WinCase& c = GetParam();
    // Frequency, meter and journey level are all set before the screen opens, because the opening
    // decides which parts are shown.
    Frequency = c.Frequency;
    if (c.MeterShown) {
        Meter = RunEndServices::LoyaltyMeter{true, false, false, 10};
        TilvaroUserData::Instance().SecuredData.JourneyLevel = 5;
    }
    UIWin& screen = c.WithAd ? *Screens.WinWithAd : *Screens.Win;
    if (c.WithAd)
        Open<UIWinWithAd>();
    else
        Open<UIWin>();
    driver.Step();
    ASSERT_TRUE(screen.IsOpen());
    const engine::GameObject& root = screen.GetGameObject();

    std::vector<std::string> shown;
    // The names are listed from the top down and filtered by each part's own active flag, so the
    // result is in column order and can be compared with the case as it stands. The button is
    // added without such a check.
    for (const std::string part : {"Stars", "Score", "Cards", "UIMisplayProgressBar", "AdPlacement"})
        if (const engine::GameObject* object = Find(root, part); object != nullptr && object->ActiveSelf())
            shown.push_back(part);
    shown.push_back(c.WithAd ? "BtnNext" : "BtnContinue");
    EXPECT_EQ(shown, c.Column);

    const Box panel = BoxOf(root, "PnlPopup");
    EXPECT_TRUE(BoxOf(root, "Header").Top > panel.Top);
    for (size_t i = 0; i < shown.size(); ++i) {
        const Box box = BoxOf(root, shown[i]);
        EXPECT_TRUE(box.Inside(panel)) << shown[i] << " " << box << " in " << panel;
        if (i == 0) continue;
        // The lower edge of the part above less the upper edge of this one. An edge at 100 over
        // one at 70 gives 30, which passes; a negative value means an overlap, more than 60 an
        // empty band.
        const float gap = BoxOf(root, shown[i - 1]).Bottom - box.Top;
        EXPECT_GE(gap, 0) << shown[i - 1] << " over " << shown[i];
        EXPECT_LE(gap, 60) << "a band between " << shown[i - 1] << " and " << shown[i];
    }
    // The button was found inside the panel above, so this bounds the space under it to 0 to 60
    // units.
    EXPECT_LE(BoxOf(root, shown.back()).Bottom - panel.Bottom, 60);
}

// The last case differs from AdWithoutMeter only in its frequency: 2 in place of 0 drops the ad's
// slot, and the button has to move up under the cards.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RunEndWinLayoutTest,
    ::testing::Values(
        WinCase{"PlainWithoutMeter", false, false, 0, {"Stars", "Score", "Cards", "BtnContinue"}},
        WinCase{"PlainWithMeter", false, true, 0, {"Stars", "Score", "Cards", "UIMisplayProgressBar", "BtnContinue"}},
        WinCase{"AdWithoutMeter", true, false, 0, {"Stars", "Score", "Cards", "AdPlacement", "BtnNext"}},
        WinCase{"AdWithMeter", true, true, 0,
                {"Stars", "Score", "Cards", "UIMisplayProgressBar", "AdPlacement", "BtnNext"}},
        WinCase{"AdSkippedWithoutMeter", true, false, 2, {"Stars", "Score", "Cards", "BtnNext"}}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.Name); });

TEST_F(RunEndLayoutTest, AWinShownAgainWithoutTheMeterClosesItsGap) {
    Meter = RunEndServices::LoyaltyMeter{true, false, false, 10};
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 5;
    Open<UIWin>();
    driver.StepSeconds(1.2);
    const engine::GameObject& root = Screens.Win->GetGameObject();
    const float withMeter = BoxOf(root, "PnlPopup").Top - BoxOf(root, "PnlPopup").Bottom;
    // Confirms that the first opening really placed the meter below the cards; without that, the
    // height comparison at the end would have nothing to compare.
    ASSERT_LT(BoxOf(root, "UIMisplayProgressBar").Bottom, BoxOf(root, "Cards").Bottom);
    Screens.Win->Hide();
    driver.StepSeconds(0.5);

    // Only the meter is taken away. The journey level stays at 5, so the shorter panel can be put
    // down to the missing meter alone.
    Meter.reset();
    Open<UIWin>();
    driver.Step();
    const float gap = BoxOf(root, "Cards").Bottom - BoxOf(root, "BtnContinue").Top;
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 60);
    // The panel has to shrink by more than 100 units: one that was 1000 high must now be below
    // 900. Closing the gap between the parts is not enough if the panel keeps its old height.
    EXPECT_LT(BoxOf(root, "PnlPopup").Top - BoxOf(root, "PnlPopup").Bottom, withMeter - 100);
}

} // namespace
} // namespace runend_tests
