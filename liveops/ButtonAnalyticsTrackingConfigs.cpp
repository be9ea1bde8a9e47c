/*
 * Looks up a tapped button's analytics event and sends it if its frequency allows. Only "OnlyOne"
 * keeps state, as a mark in the preferences.
 */
#include "liveops/ButtonAnalyticsTrackingConfigs.h"

#include "engine/platform/Preferences.h"
#include "services/AnalyticsManager.h"

namespace InGameEvents {

void ButtonAnalyticsTrackingConfigs::SendTrackingEvent(const std::string& buttonId, const std::string& uiId,
                                                       bool allowOnlyFirstTimeShown) const {
    auto it = Configs.find(buttonId);
    // A button without a config or with an empty tracking id sends nothing.
    if (it == Configs.end() || it->second.TrackingId.empty()) return;
    const ButtonAnalyticsTrackingConfig& config = it->second;
    if (config.Frequency == "Always") {
        AnalyticsManager::LogEvent(config.TrackingId, config.Params);
    } else if (config.Frequency == "OnlyOne") {
        if (uiId.empty()) return;
        auto& prefs = engine::Preferences::Instance();
        const std::string key = OnlyOneKey(uiId, config.TrackingId);
        if (prefs.HasKey(key)) return;
        // The mark is saved before the event is logged, so a run ending in between loses the event
        // and does not repeat it.
        prefs.SetInt(key, 1);
        prefs.Save();
        AnalyticsManager::LogEvent(config.TrackingId, config.Params);
    } else if (config.Frequency == "OnlyFirstTimeShown") {
        if (allowOnlyFirstTimeShown) AnalyticsManager::LogEvent(config.TrackingId, config.Params);
    }
}

} // namespace InGameEvents
