#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "play/board/GameOverReason.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The HUD's in-play game-over panel: the run has no move left; the player
// ends it here or rescues it with a booster. Ending is taken once per showing,
// so a second tap cannot book the loss twice.
// Once the run has ended its face goes out of sight under the end screen, but
// the panel stays up: the run is still over for everything that asks.
class GameOverPanel : public engine::Component {
public:
    engine::Weak<engine::Button> btnEndGame;
    // Says why the run has no move left: the board is full, the bomb went off or the time is up.
    engine::Weak<engine::Text> txtTitle;

    // The title for a reason: its localization key and its English text.
    struct Title {
        const char* Key;
        const char* English;
    };
    static Title TitleOf(GameOverReason reason);

    void EndGame();
    // Hides or shows the face without taking the panel down.
    void SetCovered(bool covered);
    bool IsCovered() const { return covered; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowReason();

    bool covered = false;
    engine::Event<>::Id overListener = 0;
};
