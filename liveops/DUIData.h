#pragma once

#include "foundation/ItemId.h"
#include "liveops/ButtonAnalyticsTrackingConfigs.h"
#include "liveops/IDynamicUIGroupData.h"
#include "liveops/KinoaDUIBadgeData.h"
#include "liveops/KinoaDUIButtonData.h"
#include "liveops/KinoaDUIImageData.h"
#include "liveops/KinoaDUITextData.h"
#include "liveops/LimitedTimeData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The popup data of one LiveOps event, built from its message. Held by shared
// pointer: the store's answer to the product registration arrives later and
// finds the record only while it is alive.
class DUIData : public InGameEvents::IDynamicUIGroupData, public std::enable_shared_from_this<DUIData> {
public:
    DUIData() = default;
    explicit DUIData(std::string eventId) : EventId(std::move(eventId)) {}

    std::string EventId;
    std::string InAppMessageId;
    std::string InAppName;
    int InAppOrder = 0;
    std::optional<InGameEvents::LimitedTimeData> LimitedTime;
    std::vector<Design::Item> Rewards;
    InGameEvents::ButtonAnalyticsTrackingConfigs AnalyticsTrackingConfigs;
    std::map<std::string, ButtonClickCallback> ButtonClickCallbacks;
    std::map<std::string, InGameEvents::KinoaDUIButtonData> CustomButtons;
    std::map<std::string, InGameEvents::KinoaDUIImageData> CustomImages;
    std::map<std::string, InGameEvents::KinoaDUITextData> CustomTexts;
    std::map<std::string, InGameEvents::KinoaDUIBadgeData> CustomBadges;
    // False while the store products of the popup's purchase buttons are being registered.
    bool DataIsReady = true;
    // The event has rebuilt its data from a newer message since this record
    // was made: a popup still loading it must not open with it.
    bool Superseded = false;

    std::string GetEventId() const override { return EventId; }
    std::type_index GetDynamicUIGroupType() const override;
    const std::map<std::string, InGameEvents::KinoaDUIButtonData>& GetCustomButtons() const override { return CustomButtons; }
    void SetButtonClickCallbacks(std::map<std::string, ButtonClickCallback> callbacks) override {
        ButtonClickCallbacks = std::move(callbacks);
    }
    bool AllDataIsReady() const override { return DataIsReady; }
};
