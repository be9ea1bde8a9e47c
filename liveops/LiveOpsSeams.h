#pragma once

// Hooks the LiveOps integration into the lower folders at start-up: the
// fourth analytics sink, the acquisition network of attribution, the mirror of
// the player's resources and the LiveOps payment event of purchases. Called
// once by the app.
class LiveOpsSeams {
public:
    static void Install();
    static void Uninstall();
};
