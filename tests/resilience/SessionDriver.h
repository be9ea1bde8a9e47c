#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

class BlockShapesController;
class SkillButton;
class GamePlay;
class GamePlayUI;

namespace resilience {

// Plays the killed game's session from the first frame of the classic run
// until the process is killed: drags offered shapes onto the board (the
// placement that completes most lines, ties drawn from the seed), taps the
// booster buttons under the board (the hammer then taps a filled cell) and
// buys bundles from the local store through the
// shop's purchase path, in an order drawn from the seed. It lives in the scene
// kept across loads, beside the store manager and the design catalogue that
// the start-up sequence will bring. A session that is never killed quits
// after MaxFrames.
class SessionDriver : public engine::Component {
public:
    // Reported once, before the session's first step.
    static constexpr const char* SessionStarted = "session";

    uint64_t Seed = 1;
    int64_t MaxFrames = 20000;

    // Created once, when the first run starts.
    static void AttachOnFirstRun(uint64_t seed, int64_t maxFrames);

protected:
    void Start() override;
    void Update() override;

private:
    struct Move {
        int Slot = -1;
        std::vector<std::pair<int, int>> Cells;
        int Lines = 0;
    };

    engine::Routine Script();
    engine::Routine PlaceShape();
    engine::Routine Buy(const std::string& shopItemId);
    // Taps a booster button with stock; the hammer then taps a filled cell.
    engine::Routine PressBooster();
    engine::Routine Tap(engine::Vector2 at);
    std::vector<SkillButton*> SkillButtonsInScene() const;
    std::vector<SkillButton*> PressableBoosters() const;
    // For a scene without booster buttons: a use booked on the record. False when none is in stock.
    bool UseBooster();

    bool FindRun();
    std::vector<Move> LegalMoves() const;
    int LinesCompletedBy(const std::vector<std::pair<int, int>>& cells) const;
    void Say(const std::string& line) const;

    std::mt19937_64 random;
    GamePlayUI* run = nullptr;
    GamePlay* board = nullptr;
    BlockShapesController* tray = nullptr;
    int64_t frames = 0;
    bool purchaseAnswered = false;
};

} // namespace resilience
