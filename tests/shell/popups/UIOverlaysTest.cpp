/*
 * Exercises three overlays in the standard scene: a loading screen with an optional time-out, a
 * tap catcher and a feature announcement with a delayed close button. Tests show them through the
 * manager, then step time or send pointer clicks and check whether they remain open. The main
 * concern is what survives a later show or hide: pending time-outs, the record being served and
 * input that arrives too early.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/UIGetInteractiveInput.h"
#include "shell/popups/UILoading.h"
#include "shell/popups/UIUnlockNewFeature.h"

#include <gtest/gtest.h>

#include <optional>

namespace shell_ui_tests {
namespace {

class UIOverlaysTest : public ShellUiFixture {
protected:
    void SetUp() override { parts = LoadStandardScene(); }

    void ShowLoading(std::optional<float> timeOut) {
        std::shared_ptr<UIGroupData> data;
        // This tests for presence, not value, so 0.f still sends data with a zero time-out, while
        // nullopt sends null data.
        if (timeOut) {
            auto loading = std::make_shared<UILoading::Data>();
            loading->TimeOut = *timeOut;
            data = loading;
        }
        parts.Manager->ShowUIGroupOverlay<UILoading>(data);
    }
    UILoading& Loading() { return *parts.Manager->FindGroup<UILoading>(); }
    void Tap() { pointer.ClickAt({540, 960}); }

    GameScenes::SceneParts parts;
};

TEST_F(UIOverlaysTest, LoadingTimeOutsAreReplacedByEveryLaterShow) {
    struct Case {
        const char* name;
        std::optional<float> first;
        // Both secondAt and checkAt count seconds from the first show.
        double secondAt;
        std::optional<float> second; // nullopt: no data
        // Needed because an empty second value alone cannot tell a second show without data from
        // no second show.
        bool withSecond;
        double checkAt;
        bool open;
    };
    // A later show replaces the pending time-out rather than adding to it. Restarting a 1 s
    // time-out at 0.6 s moves its end to 1.6 s: open at 1.2, hidden at 1.65. A 0.5 s time-out
    // given at 0.2 s ends at 0.7 s, well before the first one's 2 s.
    const Case cases[] = {
        {"a time-out hides", 1.f, 0, {}, false, 0.95, true},
        {"a time-out hides", 1.f, 0, {}, false, 1.05, false},
        {"no data stays", {}, 0, {}, false, 5, true},
        {"zero stays", 0.f, 0, {}, false, 5, true},
        {"a second time-out restarts", 1.f, 0.6, 1.f, true, 1.2, true},
        {"a second time-out restarts", 1.f, 0.6, 1.f, true, 1.65, false},
        {"a later show without time-out stays", 1.f, 0.5, {}, true, 2.0, true},
        {"a later zero time-out stays", 1.f, 0.5, 0.f, true, 2.0, true},
        {"a shorter second time-out wins", 2.f, 0.2, 0.5f, true, 0.75, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.checkAt));
        // The cases share one scene, so the previous case's overlay and its time-out must be gone
        // first.
        parts.Manager->HideUIGroup<UILoading>();
        driver.Step();
        ShowLoading(c.first);
        double now = 0;
        if (c.withSecond) {
            driver.StepSeconds(c.secondAt);
            now = c.secondAt;
            ShowLoading(c.second);
        }
        // Steps the remainder, so the check falls at checkAt whether or not a second show used up
        // part of the time.
        driver.StepSeconds(c.checkAt - now);
        EXPECT_EQ(Loading().IsOpen(), c.open);
    }
}

TEST_F(UIOverlaysTest, LoadingHiddenBeforeItsTimeOutDoesNotHideItselfLater) {
    ShowLoading(1.f);
    driver.StepSeconds(0.4);
    parts.Manager->HideUIGroup<UILoading>();
    EXPECT_FALSE(Loading().IsTimeOutRunning());
    // Reopening without a time-out would expose a timer left from the first show, due 0.6 s later.
    ShowLoading(std::nullopt);
    driver.StepSeconds(2);
    EXPECT_TRUE(Loading().IsOpen());
}

TEST_F(UIOverlaysTest, TapCatcherServesItsRecordOnceWhenInteractive) {
    for (bool interactive : {true, false}) {
        SCOPED_TRACE(interactive ? "interactive" : "not interactive");
        // Clearing per pass keeps the first pass's log entry out of the second count.
        log.Clear();
        int touched = 0;
        auto data = std::make_shared<UIGetInteractiveInput::Data>();
        data->Interactive = interactive;
        data->OnInteracted = [&] { ++touched; };
        parts.Manager->ShowUIGroupOverlay<UIGetInteractiveInput>(data);
        // Foreign data keeps the record being served.
        parts.Manager->ShowUIGroupOverlay<UIGetInteractiveInput>(std::make_shared<UILoading::Data>());
        driver.Step();
        Tap();
        // When interactive, the first tap closes the catcher, so the second must not run the
        // callback again. Otherwise both taps are ignored and it stays open.
        Tap();
        auto* catcher = parts.Manager->FindGroup<UIGetInteractiveInput>();
        EXPECT_EQ(touched, interactive ? 1 : 0);
        EXPECT_EQ(catcher->IsOpen(), !interactive);
        EXPECT_EQ(log.Count("[UIGetInteractiveInput] Handle OnTouch"), interactive ? 1u : 0u);
        parts.Manager->HideUIGroup<UIGetInteractiveInput>();
        // Hiding drops the record in both passes, even where the tap had already closed the
        // catcher.
        EXPECT_EQ(catcher->CurrentData(), nullptr);
    }
}

TEST_F(UIOverlaysTest, UnlockedFeatureCloseButtonAnswersOnlyAfterItsDelay) {
    auto data = std::make_shared<UIUnlockNewFeature::Data>();
    data->title = "Mistplay Unlocked!";
    data->icon = engine::Sprite::Named("star_full");
    parts.Manager->ShowUIGroupOverlay<UIUnlockNewFeature>(data);
    auto* popup = parts.Manager->FindGroup<UIUnlockNewFeature>();
    EXPECT_EQ(popup->_txtTitle->GetText(), "Mistplay Unlocked!");
    EXPECT_EQ(popup->_imgIcon->GetSprite(), data->icon);
    EXPECT_FALSE(popup->_btnClose->Interactable());

    // A click before the delay has passed must be ignored; after 0.5 s the same click closes the
    // popup.
    pointer.Click(popup->_btnClose->GetGameObject());
    EXPECT_TRUE(popup->IsOpen());
    driver.StepSeconds(0.5);
    EXPECT_TRUE(popup->_btnClose->Interactable());
    crumbs.clear();
    pointer.Click(popup->_btnClose->GetGameObject());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(crumbs, (std::vector<std::string>{"hide_ui: UIUnlockNewFeature"}));
}

} // namespace
} // namespace shell_ui_tests
