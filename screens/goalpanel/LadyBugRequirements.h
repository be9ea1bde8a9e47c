#pragma once

#include "screens/goalpanel/CountdownRequirements.h"

#include <string>

// The lady bugs of one kind still to catch.
class LadyBugRequirements : public CountdownRequirements {
public:
    std::string LadyBugID;
    void SetData(const LevelDesign::ModeConfigData* config) override;
};
