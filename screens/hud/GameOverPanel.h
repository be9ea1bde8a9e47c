#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

// The HUD's in-play game-over panel: the run has no move left; the player
// ends it here or rescues it with a booster. Ending is taken once per showing,
// so a second tap cannot book the loss twice.
class GameOverPanel : public engine::Component {
public:
    engine::Weak<engine::Button> btnEndGame;

    void EndGame();

protected:
    void OnEnable() override;
};
