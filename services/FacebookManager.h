#pragma once

#include "engine/scene/Component.h"

// The Facebook SDK's start-up; Facebook takes no analytics events.
class FacebookManager : public engine::Component {
public:
    void Initialize();
    void InitCallback();
};
