/*
 * Follows a toast through its cycle: it slides from a start to an end position, waits, fades out
 * and closes by itself. Open sends the message and durations through the UI manager, and the tests
 * step a manual clock to points just before and just after the expected close. The completion
 * callback runs within the show call, so it says nothing about the animation being over.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIToastMessage.h"

#include <gtest/gtest.h>

namespace shell_ui_tests {
namespace {

class UIToastMessageTest : public ShellUiFixture {
protected:
    void SetUp() override {
        parts = LoadStandardScene();
        toast = parts.Manager->FindGroup<UIToastMessage>();
        ASSERT_NE(toast, nullptr);
    }

    // Zero for either duration leaves the toast's own timing in force, 0.25 s to appear and 0.5 s
    // to wait.
    void Open(const std::string& message, float showDuration = 0, float hideDelay = 0) {
        auto data = std::make_shared<UIToastMessage::Data>();
        data->Message = message;
        data->ShowDuration = showDuration;
        data->HideDelay = hideDelay;
        parts.Manager->ShowUIGroupOverlay<UIToastMessage>(data, [this] { ++completed; });
    }
    float Alpha() const { return toast->_canvasGroup->Alpha; }
    // The panel's position is the result of float animation, so it is compared within 0.01 and not
    // for equality.
    static bool Near(engine::Vector3 a, engine::Vector3 b) { return (a - b).Length() < 0.01f; }
    engine::Vector3 PanelAt() const { return toast->_pnlMessage->GetTransform().Position(); }

    GameScenes::SceneParts parts;
    UIToastMessage* toast = nullptr;
    int completed = 0;
};

TEST_F(UIToastMessageTest, ShowsSlidesWaitsAndFadesOnItsDurations) {
    struct Case {
        const char* name;
        float showDuration, hideDelay;
        double gone; // appear + delay + 0.25 s fade-out
    };
    const Case cases[] = {
        {"own durations", 0, 0, 0.25 + 0.5 + 0.25},
        {"given durations", 0.5f, 1.0f, 0.5 + 1.0 + 0.25},
        {"negative means own", -1, -1, 0.25 + 0.5 + 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same toast and counter serve each case, so the count starts again and the toast must
        // have closed before the next round.
        completed = 0;
        Open("Copied!", c.showDuration, c.hideDelay);
        EXPECT_EQ(completed, 1) << "called at the end of Show, before the animation";
        EXPECT_TRUE(toast->IsOpen());
        EXPECT_EQ(toast->_txtMessage->GetText(), "Copied!");
        EXPECT_FLOAT_EQ(Alpha(), 0);
        EXPECT_TRUE(Near(PanelAt(), toast->_startPos->GetTransform().Position()));

        // Stops 0.05 s early, inside the 0.25 s fade-out: with own durations that is 0.95 s of 1.0
        // s. The next 0.1 s step passes the end.
        driver.StepSeconds(c.gone - 0.05);
        EXPECT_TRUE(toast->IsOpen());
        EXPECT_TRUE(Near(PanelAt(), toast->_endPos->GetTransform().Position()));
        EXPECT_LT(Alpha(), 1) << "fading out";
        driver.StepSeconds(0.1);
        EXPECT_FALSE(toast->IsOpen());
    }
}

TEST_F(UIToastMessageTest, ASecondToastDuringTheFadeOutGetsItsOwnFullCycle) {
    Open("First");
    // The first toast fades from 0.75 s to 1.0 s, so 0.85 s falls within the fade.
    driver.StepSeconds(0.85);
    ASSERT_LT(Alpha(), 1);
    Open("Second");
    EXPECT_EQ(toast->_txtMessage->GetText(), "Second");
    // The first toast would have closed 0.15 s after the second opened. The second closes 1.0 s
    // after its own opening, between these two steps.
    driver.StepSeconds(0.95);
    EXPECT_TRUE(toast->IsOpen()) << "the first toast's fade-out must not close the second";
    driver.StepSeconds(0.1);
    EXPECT_FALSE(toast->IsOpen());
}

TEST_F(UIToastMessageTest, ForeignDataDoesNothingAtAll) {
    auto notice = std::make_shared<UINotifyPopup::Data>();
    notice->Text = "wrong record";
    parts.Manager->ShowUIGroupOverlay<UIToastMessage>(notice, [this] { ++completed; });
    parts.Manager->ShowUIGroupOverlay<UIToastMessage>(nullptr, [this] { ++completed; });
    EXPECT_FALSE(toast->IsOpen());
    EXPECT_EQ(completed, 0);
}

TEST_F(UIToastMessageTest, HideClosesAtOnceWithoutBreadcrumb) {
    Open("Bye");
    driver.Step();
    // Drops what opening may have recorded, so that a crumb found below could only come from
    // hiding.
    crumbs.clear();
    parts.Manager->HideUIGroup<UIToastMessage>();
    EXPECT_FALSE(toast->IsOpen());
    EXPECT_TRUE(crumbs.empty());
}

} // namespace
} // namespace shell_ui_tests
