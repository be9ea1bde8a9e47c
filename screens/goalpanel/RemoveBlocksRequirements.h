#pragma once

#include "screens/goalpanel/CountdownRequirements.h"

// The remove blocks still to clear.
class RemoveBlocksRequirements : public CountdownRequirements {
public:
    void SetData(const LevelDesign::ModeConfigData* config) override;
};
