/*
 * Handles the buttons of the settings screen and fills in its version label. Each press must first
 * pass UIButtonGate, and a refused press does nothing. The two link buttons share one delayed
 * routine, which tells them apart by the Link value.
 */
#include "screens/settings/UISettings.h"

#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Text.h"
#include "foundation/profile/ProfileManager.h"
#include "screens/settings/LangaugeSelection.h"
#include "shell/popups/GameVersionInfo.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/ui/UIExtentions.h"
#include "shell/ui/UIManager.h"
#include "shell/localization/LocalizationExtentions.h"

namespace {

enum class Link { Support, PrivacyPolicy };

std::string LinkOf(Link link) {
    Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance();
    if (profile == nullptr) return {};
    const Corvend::AppSettings& settings = profile->GetAppSettings();
    return link == Link::Support ? settings.supportURL : settings.privacyPolicyURL;
}

// Carries the kind of link, not its address, so the app settings are read after the 0.2 second
// wait and not at the moment of the press.
engine::Routine OpenAfterDelay(Link link) {
    co_await engine::WaitForSeconds(UISettings::LinkDelay);
    // The opener takes web links only and never goes through a shell.
    engine::UrlOpener::Open(LinkOf(link));
}

} // namespace

void UISettings::Start() {
    // The label is a weak reference, so a missing one just leaves the version unshown.
    if (engine::Text* version = txtVersion.Get())
        version->SetText(Corvend::LocalizationExtentions::TextOr("txtSettings_Version", "Version : {0}", GameVersionInfo::BUILD_VERSION()));
}

void UISettings::OnCloseButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    Hide();
}

void UISettings::OnSupportButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    StartRoutine(OpenAfterDelay(Link::Support));
}

void UISettings::OnPrivacyPolicyButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    StartRoutine(OpenAfterDelay(Link::PrivacyPolicy));
}

void UISettings::OnSelectLanguageButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    if (UIManager* manager = UIManager::Instance()) manager->ShowUIGroupOverlay<LangaugeSelection>();
    // Switches the object off directly, where the close button goes through Hide.
    UIExtentions::Deactivate(GetGameObject());
}
