/*
 * Connects other parts of the program to the settings screen and the rate-us popup through
 * replaceable hooks. Install sets the hooks and the store page address, and Reset undoes both. The
 * open functions report false and log when the scene cannot show the screen.
 */
#include "screens/settings/SettingsSeams.h"

#include "engine/core/Log.h"
#include "screens/loading/LoadingSettings.h"
#include "screens/runend/RunEndServices.h"
#include "screens/settings/ReviewAppScreen.h"
#include "screens/settings/UISettings.h"
#include "shell/audio/SettingsScreenHook.h"
#include "shell/ui/UIManager.h"

#if TILVARO_DEVELOPER
#include "screens/developer/Cheat.h"
#endif

#include <memory>
#include <typeindex>

bool SettingsSeams::OpenSettings() {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr || !manager->ShowUIGroupOverlay(typeid(UISettings), nullptr)) {
        engine::Log::Info("[SettingsSeams] OpenSettings: this scene has no settings screen");
        return false;
    }
    return true;
}

bool SettingsSeams::OpenRateUs() {
    auto data = std::make_shared<ReviewAppScreen::Data>();
    // Marks this opening as one that counts; the flag is false by default.
    data->RecordOpenTimes = true;
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr || !manager->ShowUIGroupOverlay(typeid(ReviewAppScreen), data)) {
        engine::Log::Info("[SettingsSeams] OpenRateUs: this scene has no rate-us popup");
        return false;
    }
    return true;
}

void SettingsSeams::Install() {
    // The hooks take no result, so the lambdas drop the bool and a failed opening leaves only the
    // log line.
    Corvend::SettingsScreenHook::Open = [] { OpenSettings(); };
    RunEndServices::ShowReviewScreen = [] { OpenRateUs(); };
    ReviewAppScreen::StorePageUrl = LoadingSettings::Load().StorePageUrl;
#if TILVARO_DEVELOPER
    Cheat::Install();
#endif
}

// After this the review hook is empty, so a caller has to test it first.
void SettingsSeams::Reset() {
    Corvend::SettingsScreenHook::Reset();
    RunEndServices::ShowReviewScreen = nullptr;
    ReviewAppScreen::StorePageUrl.clear();
#if TILVARO_DEVELOPER
    Cheat::Uninstall();
#endif
}
