#pragma once

class UIManager;

// Keeps the sales popups to one at a time: none opens while another popup of
// the scene is open (the player is using it, or waits on the store), nor
// while the scene has no UI manager. A short toast or a popup that is
// already closing does not count.
class SalesPopupGate {
public:
    static bool CanOpen();
    static bool CanOpen(const UIManager& manager);
};
