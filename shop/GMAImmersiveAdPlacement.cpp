/*
 * Turns the load results of a screen's ad slot into analytics events, picked by _screenId, and
 * logs them. Both result handlers go through Report, which prefers the LogEvent callback over the
 * analytics manager.
 */
#include "shop/GMAImmersiveAdPlacement.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "services/AnalyticsManager.h"

namespace {
constexpr const char* Tag = "[GMAImmersiveAdPlacement]";
}

void GMAImmersiveAdPlacement::Hide() { GetGameObject().SetActive(false); }

GMAImmersiveAdPlacement::Events GMAImmersiveAdPlacement::EventsOf(std::string_view screenId) {
    // Ids are matched by their position in ScreenId::All, so reordering that array would give
    // screens each other's events.
    if (screenId == ScreenId::All[0])
        return {"native_immersive_level_map_ad_shown", "native_immersive_level_map_ad_not_shown"};
    if (screenId == ScreenId::All[1])
        return {"native_immersive_level_end_ad_shown", "native_immersive_level_end_ad_not_shown"};
    if (screenId == ScreenId::All[2])
        return {"native_immersive_level_fail_ad_shown", "native_immersive_level_fail_ad_not_shown"};
    // Report skips empty names, so an unknown id still writes its log line but sends no event.
    return {};
}

void GMAImmersiveAdPlacement::OnAdLoaded() {
    Report(EventsOf(_screenId).Loaded);
    engine::Log::Info(std::string(Tag) + " Ad loaded");
}

void GMAImmersiveAdPlacement::OnAdFailedToLoad(const std::string& error) {
    Report(EventsOf(_screenId).Failed);
    engine::Log::Error(std::string(Tag) + " Ad failed to load: " + error);
}

void GMAImmersiveAdPlacement::Report(std::string_view event) const {
    if (event.empty()) return;
    if (LogEvent) LogEvent(std::string(event));
    else AnalyticsManager::LogEvent(std::string(event));
}
