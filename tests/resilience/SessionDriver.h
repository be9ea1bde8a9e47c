#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

class BlockShapesController;
class SkillButton;
class GamePlay;
class GamePlayUI;

namespace resilience {

// Plays the killed game's session from its launch until the process is
// killed. It goes through the start-up as a player does: taps CONTINUE on the
// loading screen, plays the first launch's tutorial when it comes, taps
// CLASSIC on the home screen. In the classic run it drags offered shapes onto
// the board (the placement that completes most lines, ties drawn from the
// seed), taps the booster buttons under the board (the hammer then taps a
// filled cell) and buys bundles from the local store through the shop's
// purchase path, in an order drawn from the seed; a run with no room left is
// ended through its screens (no revive, end game, replay). It lives in the
// scene kept across loads, beside the store manager and the design catalogue
// that the start-up sequence brings. A session that is never killed quits
// after MaxFrames.
class SessionDriver : public engine::Component {
public:
    // Reported once, before the session's first step.
    static constexpr const char* SessionStarted = "session";

    static constexpr const char* AnswerBeforeGrant = "answer-before-grant";

    uint64_t Seed = 1;
    int64_t MaxFrames = 20000;
    std::string Script;

    // Created once, as the launch's first scene sets up its language: from
    // there the session taps its way to the first classic run.
    static void AttachOnFirstRun(uint64_t seed, int64_t maxFrames, const std::string& script = {});

protected:
    void Start() override;
    void Update() override;

private:
    struct Move {
        int Slot = -1;
        std::vector<std::pair<int, int>> Cells;
        int Lines = 0;
    };

    engine::Routine Play();
    engine::Routine OnePurchase(std::string itemId, bool late);
    // From the loading screen to a classic run on screen.
    engine::Routine ReachTheRun();
    engine::Routine PlayTutorialStep(engine::Vector2 from, engine::Vector2 to);
    // No shape fits: refuses the revive, ends the game and replays, as a player would.
    engine::Routine EndStuckRun();
    engine::Routine PlaceShape();
    // Through the shop screen; with `late` it waits on the sheet and stops once the store has answered.
    engine::Routine BuyFromShop(std::string shopItemId, bool late);
    engine::Routine CloseShownAd();
    engine::Routine WaitForButton(const std::string& name, double seconds);
    // Taps a booster button with stock; the hammer then taps a filled cell.
    engine::Routine PressBooster();
    engine::Routine Tap(engine::Vector2 at);
    engine::Routine Drag(engine::Vector2 from, engine::Vector2 to);
    // The shown, interactable button on an object of this name, if any.
    engine::GameObject* ShownButton(const std::string& name) const;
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
    bool bought = false;
};

} // namespace resilience
