#pragma once

#include "GameSession.h"
#include "play/playability/GreedyPlayer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class BlockShapesController;
class GamePlay;
class GamePlayUI;
class LevelupSystem;

namespace scenario {

// A game session with a player at the board: reads the cells and the offered
// shapes as shown, picks a placement and drags the shape there with the
// pointer, as a finger would.
class PlaySession : public GameSession {
protected:
    using Placement = playability::Placement;
    using Chooser = std::function<std::optional<Placement>()>;

    // A launch of a player past the tutorial, up to the home screen.
    void LaunchToHome();
    // From home: a classic run, one second in.
    void PlayClassic();
    // From home: journey level `level`, started with the level map's PLAY, one second in.
    void PlayJourneyLevel(int level);
    // The run on screen; false when the play scene is not up.
    bool FindRun();
    // The placement clearing the most lines (the playability runs' greedy player).
    std::optional<Placement> Greedy();
    // A careless player: the placement completing the fewest lines, so the board fills.
    std::optional<Placement> Careless();
    // Drags the placement's shape over its cells and lets the next shape slide in.
    void Drop(const Placement& placement);
    // The cells a placement covered are filled, unless a completed line took them.
    bool Landed(const Placement& placement);
    // Plays with `choose` until `done` holds or no placement is left; the moves played.
    int PlayUntil(const std::function<bool()>& done, const Chooser& choose, int moveLimit = 150);

    int Score();
    int FilledCells();
    // The board as rows of '#' (filled) and '.' (free).
    std::string Grid();
    bool RescuePathStarted();
    // In a run: fills the board carelessly to its end, refuses the revive and ends the game,
    // up to the end screen with its HOME button.
    void PlayToTheEndScreen();

    GamePlayUI* run = nullptr;
    GamePlay* board = nullptr;
    BlockShapesController* tray = nullptr;
    LevelupSystem* levels = nullptr;

private:
    playability::Occupancy Occupancy() const;
};

} // namespace scenario
