/*
 * Offers the manager's languages in a dropdown and passes the player's pick back to it. Awake
 * fills the options and the languages list in step, so an option's index is also the index of its
 * language, and OnValueChanged relies on that. The list is read only once, so the manager must
 * have initialized before this component wakes.
 */
#include "shell/localization/UIDropdownSelectLanguage.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "shell/localization/LocalizationManager.h"

namespace Corvend {

void UIDropdownSelectLanguage::Awake() {
    engine::Dropdown* found = GetGameObject().GetComponent<engine::Dropdown>();
    if (found == nullptr) {
        engine::Log::Error("[UIDropdownSelectLanguage] Awake: no dropdown on " + GetGameObject().Name());
        return;
    }
    dropdown = found;
    // Options left from the design would shift the indexes against languages.
    found->ClearOptions();
    engine::Weak<UIDropdownSelectLanguage> self(this);
    valueListener = found->OnValueChanged.Add([self](int value) {
        if (self) self->OnValueChanged(value);
    });

    LocalizationManager* manager = LocalizationManager::Instance();
    if (manager == nullptr) return;
    std::optional<LocalizedLanguage> current = manager->currentLanaguage;
    for (const LocalizedLanguage& lang : manager->allLocalizedLanaguages) {
        if (!lang.isLanguageEnabled) continue;
        languages.push_back(lang);
        found->AddOptions(std::vector<std::string>{lang.langaugeDisplayName});
        // Marks the current language without setting it again: if it is the third one added, the
        // size is 3 and the value 2.
        if (current && lang.languageCode == current->languageCode)
            found->SetValueWithoutNotify(static_cast<int>(languages.size()) - 1);
    }
}

void UIDropdownSelectLanguage::OnDestroy() {
    if (engine::Dropdown* found = dropdown.Get()) found->OnValueChanged.Remove(valueListener);
}

void UIDropdownSelectLanguage::OnValueChanged(int value) {
    if (value < 0 || static_cast<size_t>(value) >= languages.size()) return;
    if (LocalizationManager* manager = LocalizationManager::Instance())
        manager->SetLocalizedLanguage(languages[static_cast<size_t>(value)]);
}

} // namespace Corvend
