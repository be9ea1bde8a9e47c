#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/GameMode.h"
#include "play/board/GameOverReason.h"
#include "play/levels/LevelData.h"
#include "play/levels/PuzzleData.h"

#include <functional>
#include <memory>
#include <optional>

class ProgressData;

// What the run controller asks of the run's screens (the HUD facade, the revive
// offer, the end screens, the pause screen), which plug in later. Each is a
// replaceable function; an empty one logs a line and answers the default, so a
// run plays headless: without a HUD the game-over panel is a remembered flag.
class RunScreens {
public:
    using LevelRow = std::optional<LevelDesign::LevelData>;
    using PuzzleRow = std::optional<LevelDesign::PuzzleData>;

    // HUD: set up for the run.
    static inline engine::HookSlot<void(GameMode mode, const LevelRow& level, const PuzzleRow& puzzle,
                                        const std::shared_ptr<ProgressData>& progress)>
        ShowUI{"RunScreens::ShowUI", "screens"};
    // HUD: whether its game-over panel is up.
    static inline engine::HookSlot<bool()> IsGameOver{"RunScreens::IsGameOver", "screens"};
    // HUD: shows or hides its game-over panel.
    static inline engine::HookSlot<void(bool shown)> ShowPnlGameOver{"RunScreens::ShowPnlGameOver", "screens"};
    // Opens the revive offer as an overlay (with the immersive ad when `withAd`);
    // false when no offer could open, which reads as a refused revive.
    static inline engine::HookSlot<bool(GameOverReason reason, bool withAd)> ShowRescueOffer{
        "RunScreens::ShowRescueOffer", "screens"};
    // The end screen: classic has its own, the other modes get the reason and mode.
    static inline engine::HookSlot<void(GameMode mode, GameOverReason reason)> ShowGameOverScreen{
        "RunScreens::ShowGameOverScreen", "screens"};
    // The pause screen as an overlay.
    static inline engine::HookSlot<void()> ShowPauseScreen{"RunScreens::ShowPauseScreen", "screens"};

    // The default panel state, for when no HUD is installed.
    static bool GameOverPanelShown() { return gameOverPanelShown; }

    static void Reset();

    static void CallShowUI(GameMode mode, const LevelRow& level, const PuzzleRow& puzzle,
                           const std::shared_ptr<ProgressData>& progress);
    static bool CallIsGameOver();
    static void CallShowPnlGameOver(bool shown);
    static bool CallShowRescueOffer(GameOverReason reason, bool withAd);
    static void CallShowGameOverScreen(GameMode mode, GameOverReason reason);
    static void CallShowPauseScreen();

private:
    static inline bool gameOverPanelShown = false;
};
