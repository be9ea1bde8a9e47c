#pragma once

#include "engine/scene/Component.h"

// On the home scene: a player who has not been through the tutorial board is
// taken there when the home scene starts, once per launch, so a player who
// leaves it unfinished is not sent back on every return home. The tutorial
// itself records "tutorialShown" when it is completed.
class FirstLaunchTutorial : public engine::Component {
public:
    static bool OfferedThisLaunch() { return offered; }
    // A new process: the tutorial may be offered again. For tests.
    static void ResetForTests() { offered = false; }

protected:
    void Start() override;

private:
    static inline bool offered = false;
};
