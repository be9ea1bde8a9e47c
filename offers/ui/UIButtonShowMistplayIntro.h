#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The loyalty meter's home button. It waits for the meter's start-up; for an
// enabled, eligible player without the reward it stays, locked with its
// unlock level until the presentation level, and opens the intro by itself
// the first times the rules allow.
class UIButtonShowMistplayIntro : public engine::Component {
public:
    static constexpr const char* IntroShownKey = "UIPopupMisplayIntroHasShown";
    static constexpr const char* IntroOnCompletedShownKey = "UIPopupMisplayIntroOnCompletedHasShown";

    engine::Weak<engine::Button> _btn;
    engine::Weak<engine::GameObject> _pnlVisual;
    engine::Weak<engine::Image> _imgIcon;
    engine::Weak<engine::Text> _txtTitle;
    // The partner's own icon, shown once the button is unlocked.
    std::string _hexIcon = "loyalty_meter";

    void OnClick();
    void ShowUIPopupMisplayIntro();

protected:
    void Awake() override;
    void Start() override { StartRoutine(StartUp()); }

private:
    engine::Routine StartUp();
};
