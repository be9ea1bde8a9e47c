#pragma once

// Wires what the shop shows into the running game: the purchase flows' wait
// overlay, notices and shop-button refresh; the booster popups' way to the
// shop; and, on the local stand-ins the game runs with, the store's
// confirmation sheet, the full-screen test ads and the banner strip.
class ShopPresentation {
public:
    static void Install();
    static void Uninstall();
};
