/*
 * Connects the play hooks to whichever HUD the scene has at the moment of each call. The handlers
 * keep no HUD pointer: they go through Hud() each time, so a HUD that appears, goes or is replaced
 * after Install is picked up. Without one, the score, level and input-block calls do nothing,
 * while the game-over state lives in gameOverWithoutHud and goal messages look for a banner of
 * their own. Install and Reset both clear that flag and must cover the same set of hooks.
 */
#include "screens/hud/HudSeams.h"

#include "engine/core/Log.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/BoardHooks.h"
#include "play/boosters/BoosterHooks.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/run/InGameMessage.h"
#include "play/run/RunScreens.h"
#include "screens/hud/IngameUI.h"

#include <vector>

namespace {

// The scene's HUD, if it has one; never makes an empty facade.
IngameUI* Hud() {
    // The registered HUD wins; the scene search covers a live one that is not registered. Null
    // means there is none, which callers must check.
    if (IngameUI* registered = IngameUI::Registered()) return registered;
    auto found = SceneObjects::FindLive<IngameUI>();
    return found.empty() ? nullptr : found.front();
}

// A scene without a HUD still plays: its game-over panel is a remembered flag.
bool gameOverWithoutHud = false;

bool IsGameOver() {
    if (IngameUI* hud = Hud()) return hud->IsGameOver();
    return gameOverWithoutHud;
}

// Only one of the two states is written: with a HUD the panel holds the answer and the flag stays
// as it was, which matches where IsGameOver reads it.
void ShowPnlGameOver(bool shown) {
    if (IngameUI* hud = Hud()) {
        hud->ShowPnlGameOver(shown);
        return;
    }
    gameOverWithoutHud = shown;
}

void SetBlockInput(bool blocked) {
    if (IngameUI* hud = Hud()) hud->SetBlockInput(blocked);
}

} // namespace

void HudSeams::Install() {
    gameOverWithoutHud = false;
    RunScreens::ShowUI = [](GameMode mode, const RunScreens::LevelRow& level, const RunScreens::PuzzleRow& puzzle,
                            const std::shared_ptr<ProgressData>& progress) {
        // A new run starts without a game over even when no HUD is there to hide its panel.
        gameOverWithoutHud = false;
        if (IngameUI* hud = Hud()) hud->ShowUI(mode, level, puzzle, progress);
    };
    RunScreens::IsGameOver = IsGameOver;
    RunScreens::ShowPnlGameOver = ShowPnlGameOver;
    BoosterHooks::IsGameOver = IsGameOver;
    BoosterHooks::ShowPnlGameOver = ShowPnlGameOver;
    BoosterHooks::SetBlockInput = SetBlockInput;
    BoardHooks::SetBlockInput = SetBlockInput;
    BoardHooks::ShowPointScoreEffect = [](int points, int fullBoardPoints, int combo, int lines) {
        if (IngameUI* hud = Hud()) hud->ShowPointScoreEffect(points, fullBoardPoints, combo, lines);
    };
    LevelupSystemHooks::ShowSpawnGems = [](const LevelupSystem& system) {
        IngameUI* hud = Hud();
        if (hud == nullptr) return;
        // The strip marks each gem record with its icon, where the gem's flight starts;
        // the records are the scene's own, handed over read-only.
        auto& gems = const_cast<std::vector<LevelupSystem::GemData>&>(system.SpawnGems());
        hud->CreateNewGems(gems);
    };
    LevelupSystemHooks::ShowInnerLevel = [](int innerLevel, bool animate) {
        if (IngameUI* hud = Hud()) hud->UpdateInnerLevel(innerLevel, animate);
    };
    LevelupSystemHooks::ShowProgress = [](float completion) {
        if (IngameUI* hud = Hud()) hud->UpdateInnerLevelProgress(completion);
    };
    LevelupSystemHooks::ShowScore = [](int score) {
        if (IngameUI* hud = Hud()) hud->UpdateScore(score);
    };
    LevelupSystemHooks::ShowBestScore = [](int bestScore) {
        if (IngameUI* hud = Hud()) hud->UpdateBestScore(bestScore);
    };
    // Tries the HUD, then a banner found in the scene, then the log. A HUD that lacks its own
    // banner still ends the search, because its ShowInGameMessage logs for itself.
    GoalHooks::ShowMessage = [](const std::string& text) {
        if (IngameUI* hud = Hud()) {
            hud->ShowInGameMessage(text);
            return;
        }
        auto banners = SceneObjects::FindLive<InGameMessage>();
        if (!banners.empty()) {
            banners.front()->ShowMessage(text);
            return;
        }
        engine::Log::Info("[HudSeams] ShowMessage: no HUD for \"" + text + "\"");
    };
}

// A hook added to Install needs its line here too, or it would keep calling into this code after
// Reset.
void HudSeams::Reset() {
    gameOverWithoutHud = false;
    RunScreens::ShowUI = nullptr;
    RunScreens::IsGameOver = nullptr;
    RunScreens::ShowPnlGameOver = nullptr;
    BoosterHooks::IsGameOver = nullptr;
    BoosterHooks::ShowPnlGameOver = nullptr;
    BoosterHooks::SetBlockInput = nullptr;
    BoardHooks::SetBlockInput = nullptr;
    BoardHooks::ShowPointScoreEffect = nullptr;
    LevelupSystemHooks::ShowSpawnGems = nullptr;
    LevelupSystemHooks::ShowInnerLevel = nullptr;
    LevelupSystemHooks::ShowProgress = nullptr;
    LevelupSystemHooks::ShowScore = nullptr;
    LevelupSystemHooks::ShowBestScore = nullptr;
    GoalHooks::ShowMessage = nullptr;
}
