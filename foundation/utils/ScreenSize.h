#pragma once

// The visible world size of the main camera.
class ScreenSize {
public:
    // The world distance between the viewport corners (0, 0) and (1, 1): twice
    // the corner's world x and y for a camera centred on the origin. Without a
    // main camera the world is the screen itself.
    static float GetScreenToWorldWidth();
    static float GetScreenToWorldHeight();
};
