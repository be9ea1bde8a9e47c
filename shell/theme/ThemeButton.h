#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/theme/ThemeConfig.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Corvend {

// One theme of the theme list, dressed in that theme's own tags. Pressing an
// unlocked theme makes it the current one; while enabled it follows theme changes.
class ThemeButton : public engine::Component {
public:
    static constexpr float TouchDelay = 0.25f;
    static constexpr float LockedSampleAlpha = 0.1f;

    engine::Weak<engine::Text> themeNameText;
    engine::Weak<engine::Text> priceText;
    engine::Weak<engine::Image> background;
    engine::Weak<engine::Image> blockSample;
    engine::Weak<engine::GameObject> border;
    engine::Weak<engine::GameObject> activeMark;
    engine::Weak<engine::GameObject> selectControl;
    engine::Weak<engine::GameObject> unlockControl;
    // Its own object's button unless set.
    engine::Weak<engine::Button> button;

    void Set(const ThemeConfig& entry, bool isUnlocked, bool isCurrent);
    void OnPressed();
    void OnThemeChanged(const std::string& themeName);

    const ThemeConfig& Theme() const { return theme; }
    bool IsUnlocked() const { return unlocked; }
    bool IsCurrent() const { return current; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowState();

    ThemeConfig theme;
    bool unlocked = false;
    bool current = false;
    engine::Event<>::Id clickListener = 0;
    engine::Event<const std::string&>::Id changedListener = 0;
};

} // namespace Corvend
