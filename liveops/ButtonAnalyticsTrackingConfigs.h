#pragma once

#include "liveops/ButtonAnalyticsTrackingConfig.h"

#include <map>
#include <string>

namespace InGameEvents {

// The analytics events of one popup's buttons, by button element id.
class ButtonAnalyticsTrackingConfigs {
public:
    std::map<std::string, ButtonAnalyticsTrackingConfig> Configs;

    // Sends the button's event when its frequency allows: "Always" every tap,
    // "OnlyOne" once per `uiId` and tracking id across runs, "OnlyFirstTimeShown"
    // only while `allowOnlyFirstTimeShown`.
    void SendTrackingEvent(const std::string& buttonId, const std::string& uiId, bool allowOnlyFirstTimeShown) const;

    // The preference that marks an "OnlyOne" event as sent; the home buttons share it.
    static std::string OnlyOneKey(const std::string& uiId, const std::string& trackingId) {
        return "analytics-" + uiId + "-" + trackingId;
    }
};

} // namespace InGameEvents
