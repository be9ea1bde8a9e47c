/*
 * Draws one button per live event and keeps the row in step with the events manager. Start first
 * shows the events the manager already holds, then subscribes to later changes; both paths end in
 * OnNewEventActivated. ButtonFor is the one place that matches an event id to a button, making one
 * when asked. A deactivated event's button is only switched off and stays in _eventButtons, so the
 * same id finds it again.
 */
#include "liveops/ui/PnlHomeButtons.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "liveops/InGameEventsManager.h"
#include "liveops/KinoaInAppMessageEventData.h"
#include "liveops/ui/InGameEventMenuButton.h"

void PnlHomeButtons::Start() {
    UpdateEventButtons();
    InGameEvents::InGameEventsManager* manager = InGameEvents::InGameEventsManager::Instance();
    if (manager == nullptr) {
        engine::Log::Error("[PnlHomeButtons] Start: there is no events manager");
        return;
    }
    // The handlers hold the panel weakly, so an event raised after the panel is gone does nothing.
    engine::Weak<PnlHomeButtons> self = this;
    activated = manager->OnEventActivated.Add([self](const auto& event) {
        if (PnlHomeButtons* panel = self.Get()) panel->OnNewEventActivated(event);
    });
    deactivated = manager->OnEventDeactivated.Add([self](const auto& event) {
        if (PnlHomeButtons* panel = self.Get()) panel->OnEventDeactivated(event);
    });
}

void PnlHomeButtons::OnDestroy() {
    if (InGameEvents::InGameEventsManager* manager = InGameEvents::InGameEventsManager::Instance()) {
        manager->OnEventActivated.Remove(activated);
        manager->OnEventDeactivated.Remove(deactivated);
    }
}

void PnlHomeButtons::UpdateEventButtons() {
    InGameEvents::InGameEventsManager* manager = InGameEvents::InGameEventsManager::Instance();
    if (manager == nullptr) return;
    // A copy: an update may change the list.
    const auto events = manager->Events;
    for (const auto& event : events) OnNewEventActivated(event);
}

void PnlHomeButtons::OnNewEventActivated(const std::shared_ptr<InGameEvents::KinoaInAppMessageEventData>& event) {
    if (!event) return;
    if (InGameEventMenuButton* button = ButtonFor(event->Id(), true)) button->UpdateUI(event);
}

void PnlHomeButtons::OnEventDeactivated(const std::shared_ptr<InGameEvents::KinoaInAppMessageEventData>& event) {
    if (!event) return;
    // Passing false keeps an event that never had a button from getting one just to be hidden.
    if (InGameEventMenuButton* button = ButtonFor(event->Id(), false)) button->GetGameObject().SetActive(false);
}

InGameEventMenuButton* PnlHomeButtons::ButtonFor(const std::string& eventId, bool create) {
    // A button that was destroyed reads as null here and is skipped, though its entry stays in the
    // list.
    for (const auto& weak : _eventButtons)
        if (InGameEventMenuButton* button = weak.Get(); button != nullptr && button->EventId() == eventId) return button;
    if (!create) return nullptr;
    engine::GameObject* container = _eventButtonContainer.Get();
    if (container == nullptr) return nullptr;
    engine::GameObject* made = GetRuntime().Templates().Instantiate(_btnInGameEventPrefab, container);
    InGameEventMenuButton* button = made != nullptr ? made->GetComponent<InGameEventMenuButton>() : nullptr;
    if (button == nullptr) return nullptr;
    // Set before the button is returned, so the caller's first UpdateUI already finds the screen
    // id.
    button->ScreenId = ScreenId;
    _eventButtons.emplace_back(button);
    return button;
}
