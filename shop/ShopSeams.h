#pragma once

// Hooks the shop into the foundation at start-up: the legacy purchase flags
// the record's migration reads, and the store readiness and subscription
// re-check the date manager runs. Called once by the app.
class ShopSeams {
public:
    static void Install();
    static void Uninstall();
};
