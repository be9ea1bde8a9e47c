/*
 * Turns connection announcements into showing or hiding the overlay and popup. Start subscribes
 * and OnDestroy must unsubscribe with the same id; the remote flag is read at each announcement
 * and counts as off without a config controller.
 */
#include "services/connectivity/UICheckInternet.h"

#include "engine/scene/GameObject.h"
#include "foundation/config/GameConfigController.h"
#include "services/InternetChecker.h"
#include "services/connectivity/PopupCheckInternet.h"

void UICheckInternet::Start() {
    engine::Weak<UICheckInternet> self = this;
    subscription = InternetChecker::InternetAvailabilityChanged.Add([self](bool available) {
        if (UICheckInternet* ui = self.Get()) ui->OnInternetAvailabilityChanged(available);
    });
}

void UICheckInternet::OnDestroy() {
    InternetChecker::InternetAvailabilityChanged.Remove(subscription);
    MonoSingleton::OnDestroy();
}

void UICheckInternet::OnInternetAvailabilityChanged(bool isAvailable) {
    const bool check = GameConfigController::HasInstance() && GameConfigController::Instance()->checkInternet;
    engine::GameObject* cover = overlay.Get();
    PopupCheckInternet* popup = popupCheckInternet.Get();
    // Switching the flag off does not strand a visible cover: the next announcement hides it, even
    // one saying the connection is lost.
    if (isAvailable || !check) {
        if (popup != nullptr) popup->Hide();
        if (cover != nullptr) cover->SetActive(false);
        return;
    }
    if (cover != nullptr) cover->SetActive(true);
    if (popup != nullptr) popup->Show();
}

bool UICheckInternet::IsCovering() const {
    const engine::GameObject* cover = overlay.Get();
    return cover != nullptr && cover->ActiveInHierarchy();
}
