/*
 * Keeps a button's sprite in step with the profile's notification setting. While enabled, the
 * component listens for status changes and passes each to Show. A click that the touch gate lets
 * through plays feedback and asks the profile to toggle, leaving the redraw to that listener.
 */
#include "shell/audio/NotificationButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/profile/ProfileManager.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"

namespace Corvend {

void NotificationButton::Start() {
    if (!TargetButton) TargetButton = GetGameObject().GetComponent<engine::Button>();
    click.Bind(TargetButton.Get(), [this] { OnClick(); });
}

void NotificationButton::OnEnable() {
    listener = ProfileManager::OnNotificationStatusChangedEvent.Add([this](bool on) { Show(on); });
    if (ProfileManager* profile = ProfileManager::Instance()) Show(profile->IsNotificationEnabled());
}

void NotificationButton::OnDisable() {
    ProfileManager::OnNotificationStatusChangedEvent.Remove(listener);
    listener = 0;
}

void NotificationButton::OnClick() {
    if (InputManager* input = InputManager::Instance(); input != nullptr && !input->canInput(0.25f, true)) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (ProfileManager* profile = ProfileManager::Instance()) profile->ToggleNotificationStatus();
}

// Tries the button's target graphic, then an Image on the button's object, then one on this
// object, so it can work even before Start has filled TargetButton. With no image at all it does
// nothing.
void NotificationButton::Show(bool on) {
    engine::Button* target = TargetButton.Get();
    engine::Image* image = target != nullptr ? target->TargetGraphic.Get() : nullptr;
    if (image == nullptr && target != nullptr) image = target->GetGameObject().GetComponent<engine::Image>();
    if (image == nullptr) image = GetGameObject().GetComponent<engine::Image>();
    if (image != nullptr) image->SetSprite(on ? notificationOnSprite : notificationOffSprite);
}

} // namespace Corvend
