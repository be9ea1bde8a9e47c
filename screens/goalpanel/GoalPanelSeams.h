#pragma once

// Plugs the journey goal panel into the goal tracker's HUD calls (restored
// goals, lady bug and bee flights, the small points of a placement), each
// through the HUD facade; Reset undoes it.
class GoalPanelSeams {
public:
    static void Install();
    static void Reset();
};
