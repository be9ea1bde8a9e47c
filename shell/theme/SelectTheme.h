#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/theme/UIThemeSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Corvend {

class ThemeButton;

// The theme list: one ThemeButton per valid theme, built from a template when it starts.
class SelectTheme : public engine::Component {
public:
    // Name of the engine template with a ThemeButton on its root.
    std::string themeButtonTemplate;
    engine::Weak<engine::GameObject> themeListContent;
    engine::Weak<engine::Button> closeButton;
    // Unset: read from the asset when the list is prepared.
    std::optional<UIThemeSettings> uiThemeSettings;

    // Builds the buttons again, replacing those of an earlier call.
    void PrepareList();
    void OnClosePressed();

    std::vector<ThemeButton*> Buttons() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Weak<engine::GameObject>> buttons;
    uint64_t closeListener = 0;
};

} // namespace Corvend
