/*
 * Picks the current theme at start, remembers it by name in preferences and serves tag lookups
 * from it. With themes on, InitializeThemes takes the remembered theme or else the default one,
 * then raises the initialised event; later switches go through SetTheme, which raises the changed
 * event. Listeners read the theme back from the manager, so its state is updated before either
 * event is raised.
 */
#include "shell/theme/ThemeManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace Corvend {

std::string ThemeManager::UnlockStatusKey(std::string_view themeName) {
    // A theme named "Dark" gets the key "ThemeUnlockStatus_Dark".
    return std::string(UnlockStatusPrefix) + std::string(themeName);
}

void ThemeManager::Awake() {
    Singleton<ThemeManager>::Awake();
    // The base Awake can leave this instance or its object marked for destruction; such an
    // instance must not load themes or raise events.
    if (IsDestroying() || GetGameObject().IsDestroying()) return;
    StartThemes();
}

void ThemeManager::StartThemes() {
    if (!uiThemeSettings) uiThemeSettings = UIThemeSettings::Load();
    if (!uiThemeSettings) {
        engine::Log::Error("[ThemeManager] Start: no UIThemeSettings; no theme is loaded");
        return;
    }
    if (uiThemeSettings->useUIThemes) {
        // Set before initialising, because the initialised event makes tag components apply, and
        // their setters do nothing while this is false.
        UIThemeEnabled = true;
        InitializeThemes();
    } else {
        // On this path hasInitialised stays false and no initialised event is raised, so tag
        // components do not apply at start.
        currentUITheme = UITheme::Load(UITheme::DefaultThemeAsset);
    }
}

void ThemeManager::InitializeThemes() {
    if (hasInitialised || !uiThemeSettings) return;
    engine::Preferences& prefs = engine::Preferences::Instance();
    std::string name = prefs.GetString(CurrentThemeNameKey, "");

    const ThemeConfig* chosen = nullptr;
    // An unnamed entry is no theme, so an absent preference never picks one.
    if (!name.empty()) {
        for (const ThemeConfig& config : uiThemeSettings->allThemeConfigs) {
            if (config.themeName == name) {
                chosen = &config;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        std::vector<const ThemeConfig*> valid = uiThemeSettings->ValidThemes();
        // The index counts valid themes only, not all configs: with two valid themes 0 and 1 are
        // accepted, while 2 or -1 is logged and leaves the manager uninitialised.
        int index = uiThemeSettings->defaultTheme;
        if (index < 0 || static_cast<size_t>(index) >= valid.size()) {
            engine::Log::Error("[ThemeManager] Initialize: default theme " + std::to_string(index) + " is not among the " +
                               std::to_string(valid.size()) + " valid themes; no theme is chosen");
            return;
        }
        chosen = valid[static_cast<size_t>(index)];
        prefs.SetString(CurrentThemeNameKey, chosen->themeName);
        prefs.Save();
    }

    // Name and theme are copied out before the settings are reset, since the chosen entry lives
    // inside them.
    currentThemeName = chosen->themeName;
    currentUITheme = chosen->uiTheme;
    uiThemeSettings.reset();
    hasInitialised = true;
    // Listeners get a copy, so a handler that switches the theme cannot change the name the
    // remaining handlers receive.
    std::string announced = currentThemeName;
    OnThemeInitializedEvent.Invoke(announced);
}

std::optional<engine::Color> ThemeManager::GetThemeColorWithTag(std::string_view tag) const {
    const ColorThemeTag* found = currentUITheme ? currentUITheme->FindColorTag(tag) : nullptr;
    if (found == nullptr) {
        engine::Log::Warning("[ThemeManager] GetThemeColorWithTag: no colour tag \"" + std::string(tag) +
                             "\" in theme \"" + currentThemeName + "\"");
        return std::nullopt;
    }
    return found->tagColor;
}

engine::Sprite ThemeManager::GetThemeSpriteWithTag(std::string_view tag) const {
    const SpriteThemeTag* found = currentUITheme ? currentUITheme->FindSpriteTag(tag) : nullptr;
    if (found == nullptr) {
        engine::Log::Warning("[ThemeManager] GetThemeSpriteWithTag: no sprite tag \"" + std::string(tag) +
                             "\" in theme \"" + currentThemeName + "\"");
        return {};
    }
    // The tag exists but names no sprite, so the result is empty without a warning.
    if (found->tagSprite.empty()) return {};
    return engine::Sprite::Named(found->tagSprite);
}

engine::Sprite ThemeManager::GetBlockSpriteWithTag(std::string_view tag) const { return GetThemeSpriteWithTag(tag); }

void ThemeManager::SetTheme(const ThemeConfig& config) {
    currentUITheme = config.uiTheme;
    currentThemeName = config.themeName;
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetString(CurrentThemeNameKey, currentThemeName);
    prefs.Save();
    std::string announced = currentThemeName;
    OnThemeChangedEvent.Invoke(announced);
}

} // namespace Corvend
