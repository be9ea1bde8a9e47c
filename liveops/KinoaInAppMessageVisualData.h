#pragma once

#include "engine/core/Object.h"
#include "liveops/EventMenuButtonVisualData.h"
#include "liveops/IDynamicUIGroupData.h"
#include "sdk/liveops/InAppMessage.h"

#include <memory>

class DynamicUIGroup;

namespace InGameEvents {

// What an event shows: its home-button data, its popup data and the popup group of its template.
class KinoaInAppMessageVisualData {
public:
    explicit KinoaInAppMessageVisualData(const sdk::InAppMessage& message);
    virtual ~KinoaInAppMessageVisualData() = default;

    EventMenuButtonVisualData MenuButtonVisualData;
    // None when the message's template is not one of the three popups.
    std::shared_ptr<IDynamicUIGroupData> DUIData;

    // Rebuilds both from the message; the popup data it replaces is marked superseded.
    virtual void UpdateVisualData(const sdk::InAppMessage& message);
    // True when the popup opened with this data, already shows this event, or
    // there is no popup to open; false while it shows another event.
    virtual bool Show();
    virtual void Hide();

    // The popup group of the data's type in the current scene, looked up again
    // when the one found before has gone with its scene; null when there is none.
    DynamicUIGroup* GetDynamicUIGroup();

private:
    engine::Weak<DynamicUIGroup> dynamicUIGroup;
};

} // namespace InGameEvents
