/*
 * Puts the text of a key into the text widget of the component's own object. Localize runs when
 * the base class calls for it and waits until a language is adopted, while UpdateLocalizationKey
 * writes at once. Texts from the table reach the widget through Show.
 */
#include "shell/localization/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/localization/LocalizationManager.h"

namespace Corvend {
namespace {

void Show(engine::Text& text, const std::string& key, bool capitalization) {
    LocalizationManager* manager = LocalizationManager::Instance();
    text.SetText(manager ? manager->GetTextWithTag(key) : std::string());
    // The widget's own upper-casing keeps rich-text tags and accented letters intact.
    if (capitalization) text.SetUpperCase(true);
}

} // namespace

void LocalizedText::Awake() {
    LocalizedTextBase::Awake();
    if (key.empty()) SetEnabled(false);
}

void LocalizedText::Localize() {
    engine::Text* widget = text.Get();
    if (widget == nullptr) return;
    LocalizationManager* manager = LocalizationManager::Instance();
    // Before a language is adopted there is no table, and showing the key's empty text would wipe
    // the designed one.
    if (manager == nullptr || !manager->hasLanguageChanged) return;
    Show(*widget, key, capitalization);
}

void LocalizedText::UpdateLocalizationKey(const std::string& newKey, const std::string& english) {
    const LocalizationManager* texts = LocalizationManager::Registered();
    // Asks for the key rather than its text, so a key with an empty text still counts as present.
    if (texts != nullptr && texts->HasTextWithTag(newKey)) {
        UpdateLocalizationKey(newKey);
        return;
    }
    // The key stays, so a language loaded later shows its text.
    key = newKey;
    if (!text) text = GetGameObject().GetComponent<engine::Text>();
    if (engine::Text* widget = text.Get()) widget->SetText(english);
}

void LocalizedText::UpdateLocalizationKey(const std::string& newKey) {
    // The key may be set before Awake has filled this reference.
    if (!text) text = GetGameObject().GetComponent<engine::Text>();
    key = newKey;
    if (engine::Text* widget = text.Get()) Show(*widget, key, capitalization);
}

} // namespace Corvend
