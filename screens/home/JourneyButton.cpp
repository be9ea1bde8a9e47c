/*
 * Fills the progress label from the saved journey level when the component is enabled. A language
 * listener, held only between OnEnable and OnDisable, repeats the same Refresh.
 */
#include "screens/home/JourneyButton.h"

#include "engine/ui/Text.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "shell/localization/LocalizationExtentions.h"
#include "shell/localization/LocalizationManager.h"

std::string JourneyButton::ProgressText(int journeyLevel) {
    return Corvend::LocalizationExtentions::TextOr("txtHome_Level", "LVL: {0}", std::to_string(journeyLevel));
}

void JourneyButton::OnEnable() {
    Refresh();
    // The listener holds a weak handle, so a call that comes after the button is gone does
    // nothing.
    engine::Weak<JourneyButton> self(this);
    languageListener = Corvend::LocalizationManager::AddLanguageChangedListener([self](const Corvend::LocalizedLanguage&) {
        if (JourneyButton* button = self.Get()) button->Refresh();
    });
}

void JourneyButton::OnDisable() {
    Corvend::LocalizationManager::RemoveLanguageChangedListener(languageListener);
    languageListener = 0;
}

void JourneyButton::Refresh() {
    // With no text assigned, the refresh is skipped.
    if (engine::Text* text = txtProgress.Get())
        text->SetText(ProgressText(TilvaroUserData::Instance().SecuredData.JourneyLevel));
}
