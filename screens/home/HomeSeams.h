#pragma once

// Plugs the home screen's pieces into the play hooks that reach them (the
// journey win's new background, the external offers' rewards popup); Reset undoes it.
class HomeSeams {
public:
    static void Install();
    static void Reset();
};
