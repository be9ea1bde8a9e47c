#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

// The HUD's in-play game-over panel: the run has no move left; the player
// ends it here or rescues it with a booster. Ending is taken once per showing,
// so a second tap cannot book the loss twice.
// Once the run has ended its face goes out of sight under the end screen, but
// the panel stays up: the run is still over for everything that asks.
class GameOverPanel : public engine::Component {
public:
    engine::Weak<engine::Button> btnEndGame;

    void EndGame();
    // Hides or shows the face without taking the panel down.
    void SetCovered(bool covered);
    bool IsCovered() const { return covered; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool covered = false;
    engine::Event<>::Id overListener = 0;
};
