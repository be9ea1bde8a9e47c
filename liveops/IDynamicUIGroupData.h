#pragma once

#include "shell/ui/UIGroupData.h"

#include <functional>
#include <map>
#include <string>
#include <typeindex>

namespace InGameEvents {

class KinoaDUIButtonData;

// What an event popup is shown with: the event's id, the popup class that
// shows it, its buttons and their bound actions, and whether it may open yet.
class IDynamicUIGroupData : public UIGroupData {
public:
    using ButtonClickCallback = std::function<void(const std::string& elementId)>;

    virtual std::string GetEventId() const = 0;
    virtual std::type_index GetDynamicUIGroupType() const = 0;
    virtual const std::map<std::string, KinoaDUIButtonData>& GetCustomButtons() const = 0;
    virtual void SetButtonClickCallbacks(std::map<std::string, ButtonClickCallback> callbacks) = 0;
    virtual bool AllDataIsReady() const = 0;
};

} // namespace InGameEvents
