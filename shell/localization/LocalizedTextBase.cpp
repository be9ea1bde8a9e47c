/*
 * Ties a text component to the two process-wide localization events: Awake finds the widget,
 * OnEnable subscribes and OnDisable unsubscribes by the stored ids.
 */
#include "shell/localization/LocalizedTextBase.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/localization/LocalizationManager.h"

namespace Corvend {

void LocalizedTextBase::Awake() { text = GetGameObject().GetComponent<engine::Text>(); }

void LocalizedTextBase::OnEnable() {
    // The events can outlive the component, so the handlers hold it weakly.
    engine::Weak<LocalizedTextBase> self(this);
    initializedId = LocalizationManager::OnLocalizationInitializedEvent.Add(
        [self](const LocalizedLanguage&, bool supported) {
            if (supported && self) self->Localize();
        });
    changedId = LocalizationManager::OnLanguageChangedEvent.Add([self](const LocalizedLanguage&) {
        if (self) self->Localize();
    });
    // Catches up on events raised before the component was listening.
    Localize();
}

void LocalizedTextBase::OnDisable() {
    LocalizationManager::OnLocalizationInitializedEvent.Remove(initializedId);
    LocalizationManager::OnLanguageChangedEvent.Remove(changedId);
    initializedId = 0;
    changedId = 0;
}

} // namespace Corvend
