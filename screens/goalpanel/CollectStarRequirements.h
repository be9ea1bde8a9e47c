#pragma once

#include "screens/goalpanel/CountdownRequirements.h"

// The stars still to collect.
class CollectStarRequirements : public CountdownRequirements {
public:
    void SetData(const LevelDesign::ModeConfigData* config) override;
};
