#pragma once

// Plugs the HUD into the play hooks that reach it (run screens' HUD calls, the
// classic counters, the board's score feedback and input blocker, the boosters'
// game-over panel and blocker, the goal tracker's score); Reset undoes it.
class HudSeams {
public:
    static void Install();
    static void Reset();
};
