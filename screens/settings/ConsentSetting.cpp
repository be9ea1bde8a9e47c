/*
 * Runs the consent screen: waking records that consent is required, and the buttons either open
 * the privacy policy or close the screen. Every button asks the shared gate first, so a press it
 * turns down has no effect.
 */
#include "screens/settings/ConsentSetting.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "foundation/profile/ProfileManager.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/ui/UIExtentions.h"

namespace {

engine::Routine OpenPrivacyPolicyAfterDelay() {
    // The profile is fetched after the wait, so no pointer is held across the suspension; without
    // a profile no page opens.
    co_await engine::WaitForSeconds(ConsentSetting::LinkDelay);
    if (Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance())
        engine::UrlOpener::Open(profile->GetAppSettings().privacyPolicyURL);
}

} // namespace

void ConsentSetting::Awake() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetInt(ConsentRequiredKey, 1);
    prefs.Save();
}

void ConsentSetting::OnPrivacyPolicyButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    StartRoutine(OpenPrivacyPolicyAfterDelay());
}

void ConsentSetting::OnContinueButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    UIExtentions::Deactivate(GetGameObject());
}

void ConsentSetting::OnNotNowButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    UIExtentions::Deactivate(GetGameObject());
}
