#pragma once

#include "screens/goalpanel/CountdownRequirements.h"

#include <string>

// The gems of one design still to collect.
class GemsRequirements : public CountdownRequirements {
public:
    std::string GemID;
    void SetData(const LevelDesign::ModeConfigData* config) override;
};
