/*
 * Drives the more-tickets popup through its two ways out, closing it and going to the shop, and
 * counts how often the record's OnHide runs. The tests open the popup through the manager with a
 * shared record, then click a button or call the method directly. The counter shows that the
 * callback is spent once per record, and that the shop path hands it to whoever shows the shop
 * instead of running it when the popup closes.
 */
#include "BoosterUiFixture.h"

namespace boosterui_tests {
namespace {

class MoreTicketsPopupTest : public BoosterUiFixture {
protected:
    std::shared_ptr<UIGetMoreSkipAdTickets::Data> Record(std::optional<std::string> mode = "journey") {
        auto data = std::make_shared<UIGetMoreSkipAdTickets::Data>();
        data->OpenFrom = "popup_get_booster_undo";
        data->GameMode = std::move(mode);
        data->OnHide = [this] { ++hidden; };
        return data;
    }
    // Steps the clock by PopDuration after showing, so that clicks and closes come once that time
    // has run and not in the middle of it.
    void OpenWith(std::shared_ptr<UIGroupData> data) {
        manager->ShowUIGroupOverlay<UIGetMoreSkipAdTickets>(std::move(data));
        driver.StepSeconds(UIGetMoreSkipAdTickets::PopDuration);
    }
    int hidden = 0;
    std::vector<std::string> shopFocus;
    std::vector<std::function<void()>> shopOnHide;
};

TEST_F(MoreTicketsPopupTest, ClosingRunsOnHideOnceAndAClosedPopupIgnoresHide) {
    // Nothing has been opened yet, so Hide has no record to work with and must leave the counter
    // at 0.
    more->Hide();
    EXPECT_EQ(hidden, 0);

    OpenWith(Record());
    pointer.Click(more->btnHide->GetGameObject());
    EXPECT_FALSE(more->IsOpen());
    EXPECT_EQ(hidden, 1);
    more->Hide();
    EXPECT_EQ(hidden, 1);

    // Shown again with a record of another kind: the old record stays, its OnHide already spent.
    OpenWith(std::make_shared<UIGroupData>());
    EXPECT_TRUE(more->IsOpen());
    more->Hide();
    EXPECT_EQ(hidden, 1);

    // A fresh record brings a fresh OnHide.
    OpenWith(Record());
    more->Hide();
    EXPECT_EQ(hidden, 2);
}

TEST_F(MoreTicketsPopupTest, AnOnHideThatClosesAgainRunsOnce) {
    auto data = Record();
    // The callback calls Hide while the first Hide is still running it. The popup must therefore
    // give up the callback before calling it, or the nested call would count a second time.
    data->OnHide = [this] {
        ++hidden;
        more->Hide();
    };
    OpenWith(data);
    more->Hide();
    EXPECT_EQ(hidden, 1);
}

TEST_F(MoreTicketsPopupTest, TheShopButtonReportsOpensTheTicketBundlesAndHandsOverOnHide) {
    BoosterUIHooks::ShowShop = [this](const std::string& focus, std::function<void()> onHide) {
        shopFocus.push_back(focus);
        shopOnHide.push_back(std::move(onHide));
    };
    struct Case {
        std::optional<std::string> Mode;
        const char* Sent;
    };
    // One popup serves both cases, so the recorders and the counter are cleared on each pass.
    for (const Case& c : {Case{"journey", "journey"}, Case{std::nullopt, "<none>"}}) {
        SCOPED_TRACE(c.Sent);
        events.clear();
        shopFocus.clear();
        shopOnHide.clear();
        hidden = 0;
        OpenWith(Record(c.Mode));
        pointer.Click(more->btnGoToShop->GetGameObject());

        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Name, "skip_tapped_from_popup");
        EXPECT_EQ(events[0].Text("screen"), "popup_get_booster_undo");
        EXPECT_EQ(events[0].Text("game_mode"), c.Sent);
        ASSERT_EQ(shopFocus.size(), 1u);
        EXPECT_EQ(shopFocus[0], "huge_skip_bundle");
        EXPECT_FALSE(more->IsOpen());
        EXPECT_EQ(hidden, 0) << "runs when the shop closes";

        ASSERT_TRUE(shopOnHide[0]);
        // Calling the stored function stands in for the shop closing. The Hide after it shows that
        // the popup kept no copy to run again.
        shopOnHide[0]();
        EXPECT_EQ(hidden, 1);
        more->Hide();
        EXPECT_EQ(hidden, 1);
    }
}

TEST_F(MoreTicketsPopupTest, WithoutAShopScreenOnHideRunsAtOnce) {
    OpenWith(Record());
    // No ShowShop hook is set in this test, so nobody can take the callback over and it has to run
    // within this call.
    more->OnGoToShop();
    EXPECT_FALSE(more->IsOpen());
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(log.Contains("no shop screen for huge_skip_bundle"));
}

} // namespace
} // namespace boosterui_tests
