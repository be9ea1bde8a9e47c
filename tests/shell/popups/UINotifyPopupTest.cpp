/*
 * Follows a notice popup through opening, closing, reopening and data replacement in the standard
 * scene. Tests show it through the manager, advance the driver, and read the panel scale, the text
 * and the open state at chosen moments. A shared counter records how often the close callback ran,
 * which tells a finished closing from an interrupted one.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIToastMessage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell_ui_tests {
namespace {

// Adds nothing to its base; it exists to show that the popup accepts a derived data type.
struct UrgentNotice : UINotifyPopup::Data {};

class UINotifyPopupTest : public ShellUiFixture {
protected:
    void SetUp() override {
        parts = LoadStandardScene();
        popup = parts.Manager->FindGroup<UINotifyPopup>();
        ASSERT_NE(popup, nullptr);
    }

    std::shared_ptr<UINotifyPopup::Data> Notice(const std::string& text) {
        auto data = std::make_shared<UINotifyPopup::Data>();
        data->Text = text;
        // The callback captures the fixture, so the counter covers all notices made within one
        // test.
        data->OnClose = [this] { ++closed; };
        return data;
    }
    float PanelScale() const { return popup->pnlPopup->GetTransform().LocalScale().x; }
    std::string Shown() const { return popup->txtInfo->GetText(); }

    GameScenes::SceneParts parts;
    UINotifyPopup* popup = nullptr;
    int closed = 0;
};

TEST_F(UINotifyPopupTest, PopsInOverHalfASecondWithOutBack) {
    int completed = 0;
    parts.Manager->ShowUIGroupOverlay<UINotifyPopup>(Notice("Saved!"), [&] { ++completed; });
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Shown(), "Saved!");
    EXPECT_FLOAT_EQ(PanelScale(), 0);

    float largest = 0;
    // 27 frames at 60 per second are 0.45 s, just short of the half-second opening. The peak is
    // tracked per frame because the overshoot has passed once the scale settles at 1.
    for (int frame = 0; frame < 27; ++frame) {
        driver.Step();
        largest = std::max(largest, PanelScale());
    }
    EXPECT_EQ(completed, 0) << "0.45 s in";
    EXPECT_GT(largest, 1.02f) << "OutBack overshoots before settling";
    driver.StepSeconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(PanelScale(), 1);
}

TEST_F(UINotifyPopupTest, ClosingShrinksThenRunsOnCloseOnce) {
    parts.Manager->ShowUIGroupOverlay<UINotifyPopup>(Notice("Hi"));
    driver.StepSeconds(0.6);
    // Dropping earlier crumbs lets the later comparison expect exactly the one left by hiding.
    crumbs.clear();
    popup->Hide();
    driver.StepSeconds(0.45);
    // Closing also takes about half a second: the popup still counts as open at 0.45 s, and the
    // callback waits until the shrink is done.
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(closed, 0);
    driver.StepSeconds(0.1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popup->uiData, nullptr);
    EXPECT_EQ(crumbs, (std::vector<std::string>{"hide_ui: UINotifyPopup"}));
    // The panel shrinks to half size, not to zero, before the popup closes.
    EXPECT_NEAR(PanelScale(), 0.5f, 1e-4);

    popup->Hide(); // closed already: nothing
    driver.StepSeconds(0.6);
    EXPECT_EQ(closed, 1);
}

TEST_F(UINotifyPopupTest, ASecondHideRestartsTheClosingAndOnCloseStillRunsOnce) {
    parts.Manager->ShowUIGroupOverlay<UINotifyPopup>(Notice("Hi"));
    driver.StepSeconds(0.6);
    popup->Hide();
    driver.StepSeconds(0.25);
    popup->Hide();
    // Hiding again puts the panel back to full size at once and starts the shrink over.
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    // This is 0.6 s after the first hide but 0.35 s after the second; 0.2 s more brings the second
    // to 0.55 s, past its end.
    driver.StepSeconds(0.35);
    EXPECT_TRUE(popup->IsOpen()) << "the first closing would have ended by now";
    driver.StepSeconds(0.2);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(closed, 1);
}

TEST_F(UINotifyPopupTest, ReopenedWhileClosingItStaysOpen) {
    parts.Manager->ShowUIGroupOverlay<UINotifyPopup>(Notice("First"));
    driver.StepSeconds(0.6);
    popup->Hide();
    driver.StepSeconds(0.2);
    parts.Manager->ShowUIGroupOverlay<UINotifyPopup>(Notice("Second"));
    // A full second outlasts the interrupted closing, so a leftover hide would show up here. The
    // first notice's callback is dropped, not run late.
    driver.StepSeconds(1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Shown(), "Second");
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    EXPECT_EQ(closed, 0);
}

TEST_F(UINotifyPopupTest, TakesItsOwnDataAndDerivedDataButIgnoresOthers) {
    auto urgent = std::make_shared<UrgentNotice>();
    urgent->Text = "Urgent";
    parts.Manager->ShowUIGroupOverlay<UINotifyPopup>(urgent);
    EXPECT_EQ(Shown(), "Urgent");
    EXPECT_EQ(popup->uiData, urgent);

    auto foreign = std::make_shared<UIToastMessage::Data>();
    foreign->Message = "not for me";
    // Data of another popup's type and null data both leave the current notice in place.
    parts.Manager->ShowUIGroupOverlay<UINotifyPopup>(foreign);
    parts.Manager->ShowUIGroupOverlay<UINotifyPopup>(nullptr);
    EXPECT_TRUE(popup->IsOpen()) << "opens with what it had";
    EXPECT_EQ(Shown(), "Urgent");
    EXPECT_EQ(popup->uiData, urgent);
}

} // namespace
} // namespace shell_ui_tests
