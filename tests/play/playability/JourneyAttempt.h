#pragma once

#include "play/board/GameOverReason.h"
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"

#include <filesystem>
#include <optional>
#include <string>

class BlockShapesController;
class GamePlay;
class GamePlayUI;
class GameplayManager;

namespace playability {

struct Placement;

// How one attempt at a level ended.
enum class AttemptEnd {
    Won,
    GridFilled,
    BombExploded,
    // The placement cap was reached with the level still running.
    Capped,
    // Nothing fitted, yet no rescue path started (or the run stopped answering).
    Stuck,
    // The game and the player disagreed: a drop did not land, a rescue started
    // while a shape still fitted, or a win was not booked.
    Fault,
};

const char* NameOf(AttemptEnd end);

struct AttemptResult {
    AttemptEnd End = AttemptEnd::Stuck;
    int Placements = 0;
    // Goal progress at the end, as the goal tracker reports it.
    int CompletePercent = 0;
    std::string Detail;
};

// One attempt at a journey level by the greedy player, as if in a process of
// its own: a fresh player record at that level, the shared random source
// seeded, the real play scene on a runtime and manual clock of its own. Shapes
// are dropped through their own press, drag and release handlers, as a finger
// drives them; a dead end goes down the rescue path, where the revive offer
// opens (an ad is "ready") and is refused, and the end is confirmed on the
// game-over panel, so the loss is booked as in the game.
class JourneyAttempt {
public:
    JourneyAttempt();
    ~JourneyAttempt();
    JourneyAttempt(const JourneyAttempt&) = delete;
    JourneyAttempt& operator=(const JourneyAttempt&) = delete;

    AttemptResult Play(int level, unsigned seed, int placementCap);

private:
    void Step(int count = 1);
    bool FindScene();
    bool BombGoingOff() const;
    std::optional<Placement> ChooseMove() const;
    void Drop(const Placement& placement);
    bool Landed(const Placement& placement) const;
    AttemptResult Finish(AttemptEnd end, int placements, std::string detail = {});

    // The data folder; on a memory file system where the machine has one, as
    // every placement saves the run and each save waits for the disk.
    std::filesystem::path folder;
    testing_support::FrameDriver driver;
    testing_support::PointerDriver pointer{driver};

    GamePlayUI* run = nullptr;
    GamePlay* board = nullptr;
    BlockShapesController* tray = nullptr;
    GameplayManager* goals = nullptr;
    bool offerOpen = false;
    bool endScreenShown = false;
    int bestScore = 0;
};

} // namespace playability
