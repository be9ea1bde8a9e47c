#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/EaseCurve.h"
#include "play/board/GameOverReason.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The in-play banner: why the run is about to end, or "Level Completed!".
class InGameMessage : public engine::Component {
public:
    engine::EaseCurve animationCurve = engine::EaseCurve::Smooth({{0, 0}, {0.7f, 1.1f}, {1, 1}});
    engine::Weak<engine::GameObject> messageView;
    engine::Weak<engine::GameObject> background;
    engine::Weak<engine::Text> txtMessageText;

    void ShowMessage(const std::string& text);
    // The banner is up (from ShowMessage until it has shrunk away again).
    bool IsShowing() const;
    static std::string GetRescueReason(GameOverReason reason);
    // The localization tag of a reason's text.
    static const char* RescueReasonTag(GameOverReason reason);

    static constexpr float ScaleSeconds = 0.2f;
    static constexpr float HoldSeconds = 1.0f;

private:
    bool showing = false;
};
