/*
 * Plays the slide and zoom popup transitions over time and checks the content's position or scale,
 * the group's alpha and the completion callback. Both transitions sit on one popup and work on the
 * same content panel and canvas group, so each test runs just one of the two. Show puts its start
 * values in place at once, and the later frames move them. The completion counter adds up over a
 * whole test, so a show followed by a hide reads 2.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/ui/UIGroupTransitionPopupSlide.h"
#include "shell/ui/UIGroupTransitionPopupZoom.h"

#include <gtest/gtest.h>

namespace shell_ui_tests {
namespace {

// A popup with a content panel and a fading group, carrying both transition kinds.
class UIGroupTransitionTest : public ShellUiFixture {
protected:
    void SetUp() override {
        engine::Scene& scene = LoadScene("Transitions", [](engine::Scene&) {});
        engine::GameObject& popup = scene.CreateObject("Popup");
        group = &popup.AddComponent<engine::CanvasGroup>();
        content = &popup.CreateChild("Content");
        // The y of 120 is there to be kept: the slide may change only x.
        content->GetTransform().SetAnchoredPosition({0, 120});
        slide = &popup.AddComponent<UIGroupTransitionPopupSlide>();
        zoom = &popup.AddComponent<UIGroupTransitionPopupZoom>();
        // The casts give both pointers the same type, without which the braced list could not be
        // deduced.
        for (UIGroupTransition* t : {static_cast<UIGroupTransition*>(slide), static_cast<UIGroupTransition*>(zoom)}) {
            t->_pnlContent = content;
            t->_pnlPopup = group;
        }
    }

    float X() const { return content->GetTransform().AnchoredPosition().x; }
    float Scale() const { return content->GetTransform().LocalScale().x; }

    engine::CanvasGroup* group = nullptr;
    engine::GameObject* content = nullptr;
    UIGroupTransitionPopupSlide* slide = nullptr;
    UIGroupTransitionPopupZoom* zoom = nullptr;
    int completed = 0;
    std::function<void()> done = [this] { ++completed; };
};

TEST_F(UIGroupTransitionTest, SlideShowsWithItsEaseAndHidesWithTheDefaultOne) {
    slide->Show(done);
    EXPECT_FLOAT_EQ(X(), -1000);
    EXPECT_FLOAT_EQ(content->GetTransform().AnchoredPosition().y, 120) << "y is kept";
    EXPECT_FLOAT_EQ(group->Alpha, 0);
    driver.StepSeconds(0.15);
    // 1000 units in 0.3 s are about 3333 per second, so the tolerance of 60 allows for some 0.018
    // s of lag.
    EXPECT_NEAR(X(), -500, 60) << "Linear: half way at half time";
    driver.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(group->Alpha, 1);
    EXPECT_EQ(completed, 1);

    slide->Hide(done);
    EXPECT_FLOAT_EQ(X(), 0);
    driver.StepSeconds(0.15);
    // A linear hide would be near -500 here, so the limit of -650 clearly tells the two eases
    // apart.
    EXPECT_LT(X(), -650) << "the default ease is ahead of Linear at half time";
    driver.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(X(), -1000);
    EXPECT_FLOAT_EQ(group->Alpha, 0);
    EXPECT_EQ(completed, 2);
}

TEST_F(UIGroupTransitionTest, ZoomHidesFromWhateverScaleTheContentHas) {
    zoom->Show(done);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    driver.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(completed, 1);

    // Neither the show nor the hide ends at 2, so only a hide that reads the current scale can
    // still be above 1.8 one frame later.
    content->GetTransform().SetLocalScale({2, 2, 2});
    zoom->Hide(done);
    driver.Step();
    EXPECT_GT(Scale(), 1.8f) << "starts from 2, not from 1";
    driver.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_EQ(completed, 2);
}

TEST_F(UIGroupTransitionTest, AHideStopsTheRunningShowWithoutCompletingIt) {
    slide->Show(done);
    driver.StepSeconds(0.1);
    slide->Hide(done);
    // Long enough for the stopped show to have finished as well, so a show that went on running
    // would raise the counter to 2.
    driver.StepSeconds(0.4);
    EXPECT_EQ(completed, 1) << "only the hide's fade completed";
    EXPECT_FLOAT_EQ(X(), -1000);
    EXPECT_FLOAT_EQ(group->Alpha, 0);
}

} // namespace
} // namespace shell_ui_tests
