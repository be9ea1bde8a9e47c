#include "services/ServicesSeams.h"

#include "foundation/config/RemoteConfigHooks.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "foundation/profile/ProfileHooks.h"
#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "services/DarvostServices.h"
#include "services/FirebaseManager.h"
#include "services/IRvController.h"
#include "shell/localization/LanguageChangeAnalytics.h"

namespace {
AnalyticsParameters ToAnalytics(const RemoteConfigHooks::Parameters& parameters) {
    AnalyticsParameters out;
    for (const auto& [key, value] : parameters)
        std::visit([&out, &key](const auto& v) { out.Set(key, AnalyticsParameters::Value(v)); }, value);
    return out;
}
} // namespace

void ServicesSeams::Install() {
    CrashBreadcrumbs::Writer = [](const std::string& message) { FirebaseManager::LogCrashlytics(message); };
    Corvend::LanguageChangeAnalytics::OnChangeLanguage = [](const std::string& languageName) {
        if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnChangeLanguage(languageName);
    };
    Corvend::ProfileHooks::OnSettingSound = [](bool enabled) {
        if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnSettingSound(enabled);
    };
    Corvend::ProfileHooks::OnSettingVibration = [](bool enabled) {
        if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnSettingVibration(enabled);
    };
    RemoteConfigHooks::IsFirebaseReady = [] { return FirebaseManager::IsFirebaseReady.load(); };
    RemoteConfigHooks::LogEvent = [](const std::string& eventName, const RemoteConfigHooks::Parameters& parameters) {
        AnalyticsManager::LogEvent(eventName, ToAnalytics(parameters));
    };
    RemoteConfigHooks::SetRvAdUnits = [](const std::vector<std::string>& adUnits) {
        DarvostServices* services = DarvostServices::Instance();
        if (services != nullptr && services->RvController != nullptr) services->RvController->SetAdUnits(adUnits);
    };
}

void ServicesSeams::Uninstall() {
    CrashBreadcrumbs::Reset();
    Corvend::LanguageChangeAnalytics::Reset();
    Corvend::ProfileHooks::OnSettingSound = nullptr;
    Corvend::ProfileHooks::OnSettingVibration = nullptr;
    RemoteConfigHooks::Reset();
}
