#include "BoosterUiFixture.h"

#include "support/ScreenShot.h"

namespace boosterui_tests {
namespace {

constexpr auto Luma = testing_support::ScreenShot::Luma;

// The popups drawn headless at half the reference size over the play background.
class BoosterPopupsScreenshotTest : public BoosterUiFixture {
protected:
    // Centre of the get-booster panel and of its right-hand card's pill, in reference units.
    static constexpr engine::Vector2 Panel{540, 790};
    static constexpr engine::Vector2 RightPill{540 + 210, 790 - 290 - 140};
    static constexpr engine::Vector2 LeftPill{540 - 210, 790 - 290 - 140};

    void SetUp() override {
        ASSERT_TRUE(shot.Ready());
        config->SkipAdTicketsPerBooster = 2;
        Owned().AddSkipAdTickets(3);
        Owned().AddCoin(1250);
    }
    void Save(const std::string& name) { ASSERT_TRUE(shot.Save(name)); }
    engine::PixelBuffer Draw() { return shot.Draw(driver.Runtime); }
    engine::Rgba8 At(const engine::PixelBuffer& frame, engine::Vector2 p) const { return shot.At(frame, p); }
    // Pixels near white inside a box around `centre`: text drawn on a coloured face.
    int WhiteIn(const engine::PixelBuffer& frame, engine::Vector2 centre, engine::Vector2 half) {
        int lit = 0;
        for (float y = centre.y - half.y; y < centre.y + half.y; y += 2)
            for (float x = centre.x - half.x; x < centre.x + half.x; x += 2) {
                engine::Rgba8 p = At(frame, {x, y});
                lit += (p.r > 230 && p.g > 230 && p.b > 230) ? 1 : 0;
            }
        return lit;
    }
    static void ExpectGreen(engine::Rgba8 p) { EXPECT_GT(p.g, p.r + 30) << int(p.r) << "," << int(p.g) << "," << int(p.b); }
    static void ExpectBlue(engine::Rgba8 p) { EXPECT_GT(p.b, p.r + 30) << int(p.r) << "," << int(p.g) << "," << int(p.b); }

    testing_support::ScreenShot shot{540, 960};
};

TEST_F(BoosterPopupsScreenshotTest, GetBoosterWithTheTicketChoice) {
    engine::PixelBuffer before = Draw();
    Open(SkillButtonID::BREAK, 0);
    driver.Step();
    engine::PixelBuffer frame = Draw();
    Save("get_booster_ticket.png");

    // The screen outside the panel is dimmed.
    for (engine::Vector2 p : {engine::Vector2{30, 30}, engine::Vector2{1050, 300}})
        EXPECT_LT(Luma(At(frame, p)), Luma(At(before, p)) * 0.6 + 8);
    // A light panel, the free choice on green and the tickets on blue, each labelled.
    EXPECT_GT(Luma(At(frame, {Panel.x - 420, Panel.y})), 150);
    ExpectGreen(At(frame, {LeftPill.x - 140, LeftPill.y}));
    ExpectBlue(At(frame, {RightPill.x - 140, RightPill.y}));
    EXPECT_GT(WhiteIn(frame, LeftPill, {120, 30}), 30) << "FREE";
    EXPECT_GT(WhiteIn(frame, RightPill, {130, 30}), 30) << "2 TICKETS";
    // The title on the ribbon, and the counters in the band under the play screen's top bar.
    EXPECT_GT(WhiteIn(frame, {540, 790 + 566}, {260, 30}), 40) << "HAMMER";
    EXPECT_LT(Luma(At(frame, {540 - 230 + 160, 960 + 640})), 60) << "dark counter pill";
    EXPECT_GT(WhiteIn(frame, {540 - 230 + 30, 960 + 640}, {60, 30}), 20) << "the ticket count";
}

TEST_F(BoosterPopupsScreenshotTest, GetBoosterWithTheBundleOffer) {
    TilvaroUserData::Instance().Coupons.push_back({"more_50_percent_values", Design::PlaceId::Shop});
    Open(SkillButtonID::BREAK, 1);
    driver.Step();
    engine::PixelBuffer frame = Draw();
    Save("get_booster_bundle.png");

    ASSERT_TRUE(Shown(offer));
    EXPECT_EQ(TextOf(offer->txtTitle), "15 BOOSTERS");
    // The bundle's buy button (green, with the price) stands where the ticket button was.
    ExpectGreen(At(frame, {RightPill.x - 140, RightPill.y}));
    ExpectGreen(At(frame, {LeftPill.x - 140, LeftPill.y}));
    EXPECT_GT(WhiteIn(frame, RightPill, {130, 30}), 30) << "$2.99";
}

TEST_F(BoosterPopupsScreenshotTest, MoreTicketsOverTheGetBoosterPopup) {
    config->SkipAdTicketsPerBooster = 5;
    Open(SkillButtonID::ROTATE, 0);
    popup->OnUseTicket();
    driver.StepSeconds(UIGetMoreSkipAdTickets::PopDuration);
    driver.Step();
    engine::PixelBuffer frame = Draw();
    Save("more_tickets.png");

    ASSERT_TRUE(more->IsOpen());
    EXPECT_GT(Luma(At(frame, {540 - 400, 960})), 150) << "its own light panel";
    ExpectGreen(At(frame, {540 - 180, 960 - 340}));
    EXPECT_GT(WhiteIn(frame, {540, 960 - 334}, {200, 30}), 40) << "GO TO SHOP";
    // The ticket picture (orange) in the middle of the panel.
    engine::Rgba8 ticket = At(frame, {540 - 60, 960 + 150});
    EXPECT_GT(ticket.r, ticket.b + 60);
}

} // namespace
} // namespace boosterui_tests
