#pragma once

// The start of every button handler of the UI: the touch gate (0.25 s, closing
// input when it lets the tap through), then the press feedback.
class UIButtonGate {
public:
    static constexpr float Delay = 0.25f;

    // False when input is closed; the handler then does nothing.
    static bool Pass();
};
