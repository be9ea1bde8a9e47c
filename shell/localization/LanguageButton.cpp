/*
 * Shows one language in a list and switches to it when pressed. SetLanaguage stores the language,
 * fills the label and sets the check mark; afterwards, while enabled, the change event moves the
 * mark by comparing language codes. OnPressed passes the touch gate and hands the stored language
 * to the manager.
 */
#include "shell/localization/LanguageButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/localization/LocalizationManager.h"

namespace Corvend {

void LanguageButton::Awake() {
    if (!button) button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* found = button.Get()) {
        // The closure holds a weak pointer, so a click after this object is gone does nothing.
        engine::Weak<LanguageButton> self(this);
        clickListener = found->OnClick.Add([self] {
            if (self) self->OnPressed();
        });
    }
}

void LanguageButton::OnDestroy() {
    if (engine::Button* found = button.Get()) found->OnClick.Remove(clickListener);
}

void LanguageButton::OnEnable() {
    engine::Weak<LanguageButton> self(this);
    changedListener = LocalizationManager::OnLanguageChangedEvent.Add([self](const LocalizedLanguage& lang) {
        if (self) self->SetActiveMark(lang.languageCode == self->language.languageCode);
    });
}

void LanguageButton::OnDisable() {
    LocalizationManager::OnLanguageChangedEvent.Remove(changedListener);
    changedListener = 0;
}

void LanguageButton::SetLanaguage(const LocalizedLanguage& lang, bool active) {
    language = lang;
    if (engine::Text* label = languageNameText.Get()) label->SetText(lang.langaugeDisplayName);
    SetActiveMark(active);
}

void LanguageButton::SetActiveMark(bool active) {
    isActive = active;
    if (engine::GameObject* mark = checkMark.Get()) mark->SetActive(active);
}

void LanguageButton::OnPressed() {
    InputManager* input = InputManager::Instance();
    // A missing InputManager blocks the press too, rather than letting it through ungated.
    if (input == nullptr || !input->canInput(TouchDelay, true)) return;
    input->DisableTouchForDelay(TouchDelay);
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    // The active entry still gives feedback but does not set the language again.
    if (isActive) return;
    if (LocalizationManager* manager = LocalizationManager::Instance()) manager->SetLocalizedLanguage(language);
}

} // namespace Corvend
