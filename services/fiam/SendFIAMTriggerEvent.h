#pragma once

#include "engine/scene/Component.h"

// A control that asks the messaging service for its manually triggered
// campaigns, by the analytics event "manual_trigger_fiam".
class SendFIAMTriggerEvent : public engine::Component {
public:
    static constexpr const char* EventName = "manual_trigger_fiam";

    void SendEventManualTriggerFIAM();
};
