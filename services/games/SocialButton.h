#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "services/AnalyticController.h"

namespace engine {
class Button;
}

// Opens the games services' leaderboard or achievements screen (signing in
// first when needed), reporting the tap with the screen it sits on.
class SocialButton : public engine::Component {
public:
    enum class ButtonType { Leaderboard = 0, Achievement = 1 };

    AnalyticController::UILocation location = AnalyticController::UILocation::MAIN_SCREEN;
    ButtonType type = ButtonType::Leaderboard;

    void ShowLeaderboard();
    void ShowAchievements();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Weak<engine::Button> button;
    engine::Event<>::Id click = 0;
};
