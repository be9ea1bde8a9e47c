#pragma once

// Hooks the partner offers into play at start-up: the loyalty meter's
// highlight when a run starts, the external-offers package into its game
// side, and the partner screens into their hooks. Called once by the app.
class OffersSeams {
public:
    static void Install();
    static void Uninstall();
};
