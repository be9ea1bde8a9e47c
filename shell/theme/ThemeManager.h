#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "foundation/core/Corvend/Singleton.h"
#include "shell/theme/ThemeConfig.h"
#include "shell/theme/UIThemeSettings.h"
#include "shell/theme/UITheme.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvend {

// Chooses the current theme and answers colour and picture lookups by tag.
// It starts when it is created; with themes off it reads "UIThemes/DefaultTheme"
// and the tag components leave their targets alone.
class ThemeManager : public Singleton<ThemeManager> {
public:
    static constexpr std::string_view CurrentThemeNameKey = "currentThemeName";
    static constexpr std::string_view UnlockStatusPrefix = "ThemeUnlockStatus_";

    // Process-wide, both with the theme name.
    static inline engine::Event<const std::string&> OnThemeInitializedEvent;
    static inline engine::Event<const std::string&> OnThemeChangedEvent;

    std::string currentThemeName;
    // Unset: read from the asset at start. Tests may set it on an inactive object.
    std::optional<UIThemeSettings> uiThemeSettings;
    std::shared_ptr<const UITheme> currentUITheme;
    bool hasInitialised = false;
    bool UIThemeEnabled = false;

    // First colour tag with that exact name; nullopt (logged) when the theme lacks it.
    std::optional<engine::Color> GetThemeColorWithTag(std::string_view tag) const;
    // First sprite tag with that exact name; an empty sprite (logged) when none.
    engine::Sprite GetThemeSpriteWithTag(std::string_view tag) const;
    engine::Sprite GetBlockSpriteWithTag(std::string_view tag) const;

    void SetTheme(const ThemeConfig& config);
    std::shared_ptr<const UITheme> GetCurrentTheme() const { return currentUITheme; }
    const std::string& GetCurrentThemeName() const { return currentThemeName; }

    // The start itself (run from Awake); exposed for tests.
    void StartThemes();

    static std::string UnlockStatusKey(std::string_view themeName);

protected:
    void Awake() override;

private:
    void InitializeThemes();
};

} // namespace Corvend
