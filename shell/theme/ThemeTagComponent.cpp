/*
 * Decides when a tag component applies its theme value. Awake finds the target that Apply works
 * on; Start and the two theme events then trigger Apply.
 */
#include "shell/theme/ThemeTagComponent.h"

#include "engine/core/Object.h"
#include "shell/theme/ThemeManager.h"

namespace Corvend {

void ThemeTagComponent::Awake() { FindTarget(); }

void ThemeTagComponent::Start() { ApplyWhenInitialised(); }

void ThemeTagComponent::ApplyWhenInitialised() {
    ThemeManager* manager = ThemeManager::Instance();
    // Covers a component that starts after the initialised event was raised; one that starts
    // earlier is served by the event.
    if (manager != nullptr && manager->hasInitialised) Apply();
}

void ThemeTagComponent::OnEnable() {
    engine::Weak<ThemeTagComponent> self(this);
    initializedId = ThemeManager::OnThemeInitializedEvent.Add([self](const std::string&) {
        if (self) self->Apply();
    });
    changedId = ThemeManager::OnThemeChangedEvent.Add([self](const std::string&) {
        if (self) self->Apply();
    });
}

void ThemeTagComponent::OnDisable() {
    ThemeManager::OnThemeInitializedEvent.Remove(initializedId);
    ThemeManager::OnThemeChangedEvent.Remove(changedId);
    initializedId = 0;
    changedId = 0;
}

} // namespace Corvend
