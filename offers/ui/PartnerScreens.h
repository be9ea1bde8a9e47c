#pragma once

// Fills the partner offers' screen hooks with their screens: the link popups
// opened by id, and the loyalty meter's spotlight, intro, rewards, wait
// overlay, tap catcher and home button. Installed with the offers' seams.
class PartnerScreens {
public:
    static void Install();
    static void Uninstall();
};
