#pragma once

#include "screens/goalpanel/CountdownRequirements.h"

// The bombs still to clear.
class TimeBombRequirements : public CountdownRequirements {
public:
    void SetData(const LevelDesign::ModeConfigData* config) override;
};
