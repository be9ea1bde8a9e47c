#include "HudFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "play/board/GameOverReason.h"
#include "screens/hud/GameOverPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hud_tests {
namespace {

// The in-play game-over panel around the screens that close a run: the revive
// offer before it and the end screen after it.
class HudEndScreenTest : public HudFixture {
protected:
    void Begin(GameMode mode) {
        RunServices::IsAnyUnitReady = [this] { return AdReady; };
        RunScreens::ShowRescueOffer = [this](GameOverReason, bool) {
            Calls.push_back("RescueOffer");
            return true;
        };
        Start(mode);
    }
    // A dead end: the banner's reason, then the revive offer or the panel.
    void DeadEnd() {
        play.Run->TryRescueGame(GameOverReason::GRID_FILLED);
        driver.StepSeconds(1.6);
    }
    // In sight: up, drawn, and taking taps.
    bool PanelInSight() const {
        const engine::GameObject* panel = parts.GameOverPanel;
        return panel->ActiveInHierarchy() && engine::CanvasGroup::EffectiveAlpha(*panel) > 0.99f &&
               engine::CanvasGroup::BlocksRaycastsAt(*panel) && parts.GameOverConfirm->IsInteractable();
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), call)); }

    bool AdReady = false;
};

TEST_F(HudEndScreenTest, TheEndScreenTakesThePanelOutOfSightWhileTheRunStaysOver) {
    struct Case {
        GameMode mode;
        std::string screen;
    };
    const Case cases[] = {{GameMode::Mode9x9Normal, "GameOverScreen 1"},
                          {GameMode::Mode9X9LevelBase, "GameOverScreen 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Calls.clear();
        Begin(c.mode);
        DeadEnd();
        ASSERT_TRUE(RunScreens::CallIsGameOver());
        ASSERT_TRUE(PanelInSight());

        pointer.Click(parts.GameOverConfirm->GetGameObject());
        ASSERT_EQ(Count(c.screen), 1);
        EXPECT_FALSE(PanelInSight());
        EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*parts.GameOverPanel), 0.f);
        EXPECT_FALSE(engine::CanvasGroup::BlocksRaycastsAt(*parts.GameOverPanel)) << "taps go to the end screen";
        // Hidden, not taken down: the run is still over for the boosters and the restart.
        EXPECT_TRUE(RunScreens::CallIsGameOver());
        EXPECT_TRUE(BoosterHooks::CallIsGameOver());
        EXPECT_FALSE(parts.PauseButton->GetGameObject().ActiveInHierarchy());
        pointer.Click(parts.GameOverConfirm->GetGameObject());
        EXPECT_EQ(Count(c.screen), 1);
    }
}

TEST_F(HudEndScreenTest, AReplayAfterTheEndScreenStartsWithoutThePanelAndTheNextDeadEndShowsItAgain) {
    Begin(GameMode::Mode9x9Normal);
    DeadEnd();
    pointer.Click(parts.GameOverConfirm->GetGameObject());
    ASSERT_FALSE(PanelInSight());

    // The end screen's replay, as it runs it.
    play.Run->ResetGame();
    driver.StepSeconds(0.1);
    play.Run->StartGamePlay();
    driver.Step();
    EXPECT_FALSE(RunScreens::CallIsGameOver());
    EXPECT_FALSE(parts.GameOverPanel->ActiveSelf());
    EXPECT_TRUE(Active(parts.NormalPanel));

    DeadEnd();
    ASSERT_TRUE(PanelInSight()) << "a new game over shows the panel whole";
    pointer.Click(parts.GameOverConfirm->GetGameObject());
    EXPECT_EQ(Count("GameOverScreen 1"), 2);
}

TEST_F(HudEndScreenTest, TheReviveOfferOpensWithoutThePanelAndARefusalBringsItUp) {
    AdReady = true;
    Begin(GameMode::Mode9x9Normal);
    DeadEnd();
    ASSERT_EQ(Count("RescueOffer"), 1);
    EXPECT_FALSE(parts.GameOverPanel->ActiveInHierarchy()) << "nothing of the panel under the offer";
    EXPECT_TRUE(Active(parts.NormalPanel));

    play.Run->OnRescueCancelled();
    EXPECT_TRUE(PanelInSight());
    // A booster takes it down and play goes on; the next dead end, the revive used, shows it again.
    BoosterHooks::CallShowPnlGameOver(false);
    EXPECT_FALSE(RunScreens::CallIsGameOver());
    DeadEnd();
    EXPECT_EQ(Count("RescueOffer"), 1);
    EXPECT_TRUE(PanelInSight());
}

} // namespace
} // namespace hud_tests
