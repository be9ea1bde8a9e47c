#pragma once

// Hooks the partner offers into play at start-up: the loyalty meter's
// highlight when a run starts. Called once by the app.
class OffersSeams {
public:
    static void Install();
    static void Uninstall();
};
