#pragma once

// Plugs the run's closing screens into the play hooks that open them (revive
// offer, end screens, pause, journey win popup, gem tutorial, the loyalty
// meter's win-screen test); Reset undoes it.
class RunEndSeams {
public:
    static void Install();
    static void Reset();
};
