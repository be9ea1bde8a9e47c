/*
 * Fills the theme list with button objects made from a template and holds them by weak reference.
 * PrepareList runs at start and can run again: it destroys the old objects, then gives each new
 * ThemeButton its config, its unlock state and whether it is current. The unlock state is kept in
 * preferences under the key that ThemeButton looks for when pressed.
 */
#include "shell/theme/SelectTheme.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "shell/theme/ThemeButton.h"
#include "shell/theme/ThemeManager.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/ui/UIExtentions.h"

namespace Corvend {

void SelectTheme::Start() {
    if (engine::Button* close = closeButton.Get()) {
        engine::Weak<SelectTheme> self(this);
        closeListener = close->OnClick.Add([self] {
            if (self) self->OnClosePressed();
        });
    }
    PrepareList();
}

void SelectTheme::OnDestroy() {
    // The listener's id is kept from Start so that this one handler can be removed while the
    // button lives on.
    if (engine::Button* close = closeButton.Get()) close->OnClick.Remove(closeListener);
}

void SelectTheme::PrepareList() {
    for (auto& old : buttons)
        if (engine::GameObject* object = old.Get()) GetRuntime().Destroy(*object);
    buttons.clear();

    engine::GameObject* content = themeListContent.Get();
    if (content == nullptr) {
        engine::Log::Error("[SelectTheme] PrepareList: no list content");
        return;
    }
    // Settings assigned beforehand win over the asset, and loaded ones are kept for later calls.
    if (!uiThemeSettings) uiThemeSettings = UIThemeSettings::Load();
    if (!uiThemeSettings) return;

    ThemeManager* manager = ThemeManager::Instance();
    std::string currentName = manager ? manager->GetCurrentThemeName() : std::string();
    engine::Preferences& prefs = engine::Preferences::Instance();
    bool stored = false;
    for (const ThemeConfig* entry : uiThemeSettings->ValidThemes()) {
        engine::GameObject* object = GetRuntime().Templates().Instantiate(themeButtonTemplate, content);
        if (object == nullptr) return;
        object->SetName(entry->themeName);
        object->GetTransform().SetLocalScale({1, 1, 1});
        object->GetTransform().SetLocalPosition({0, 0, 0});
        object->SetAsLastSibling();
        object->SetActive(true);
        // Recorded before the ThemeButton lookup, so an object without that component is still
        // destroyed by the next PrepareList.
        buttons.emplace_back(object);

        std::string key = ThemeManager::UnlockStatusKey(entry->themeName);
        // Written before GetInt reads the key below, so a theme unlocked from the start shows as
        // unlocked on the first run too.
        if (entry->defaultStatus == 1) {
            prefs.SetInt(key, 1);
            stored = true;
        }
        ThemeButton* button = object->GetComponent<ThemeButton>();
        if (button == nullptr) {
            engine::Log::Error("[SelectTheme] PrepareList: template " + themeButtonTemplate + " has no ThemeButton");
            continue;
        }
        button->Set(*entry, prefs.GetInt(key, 0) == 1, entry->themeName == currentName);
    }
    if (stored) prefs.Save();
}

std::vector<ThemeButton*> SelectTheme::Buttons() const {
    std::vector<ThemeButton*> out;
    // Skips objects that are gone and those that still resolve but are already being destroyed.
    for (const auto& object : buttons)
        if (engine::GameObject* found = object.Get(); found && !found->IsDestroying())
            if (ThemeButton* button = found->GetComponent<ThemeButton>()) out.push_back(button);
    return out;
}

void SelectTheme::OnClosePressed() {
    if (!UIButtonGate::Pass()) return;
    UIExtentions::Deactivate(GetGameObject());
}

} // namespace Corvend
