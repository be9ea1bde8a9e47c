#include "services/ServicesSeams.h"

#include "foundation/config/RemoteConfigHooks.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "foundation/profile/ProfileHooks.h"
#include "play/board/BoardHooks.h"
#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "services/DarvostServices.h"
#include "services/EventTracker.h"
#include "services/FirebaseManager.h"
#include "services/IRvController.h"
#include "shell/localization/LanguageChangeAnalytics.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {
AnalyticsParameters ToAnalytics(const RemoteConfigHooks::Parameters& parameters) {
    AnalyticsParameters out;
    for (const auto& [key, value] : parameters)
        std::visit([&out, &key](const auto& v) { out.Set(key, AnalyticsParameters::Value(v)); }, value);
    return out;
}

// The achievement events the board reports by name.
std::optional<EventTracker::Event> TrackedEvent(const std::string& name) {
    for (auto id : {EventTracker::Event::GotMultilines, EventTracker::Event::GotCombo, EventTracker::Event::CollectingGems,
                    EventTracker::Event::ReachNewLevel, EventTracker::Event::GameOver})
        if (EventTracker::NameOf(id) == name) return id;
    return std::nullopt;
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
    BoardHooks::LogEvent = [](const std::string& name, const std::map<std::string, BoardHooks::AnalyticsValue>& params) {
        AnalyticsParameters parameters;
        for (const auto& [key, value] : params)
            std::visit([&parameters, &key](const auto& v) { parameters.Set(key, AnalyticsParameters::Value(v)); }, value);
        AnalyticsManager::LogEvent(name, parameters);
    };
    BoardHooks::TrackEvent = [](const std::string& eventName, const std::vector<int>& values) {
        std::optional<EventTracker::Event> id = TrackedEvent(eventName);
        if (!id) return;
        if (EventTracker* tracker = EventTracker::Instance()) tracker->TrackEvent(*id, values);
    };
}

void ServicesSeams::Uninstall() {
    CrashBreadcrumbs::Reset();
    Corvend::LanguageChangeAnalytics::Reset();
    Corvend::ProfileHooks::OnSettingSound = nullptr;
    Corvend::ProfileHooks::OnSettingVibration = nullptr;
    RemoteConfigHooks::Reset();
    BoardHooks::LogEvent = nullptr;
    BoardHooks::TrackEvent = nullptr;
}
