#pragma once

#include <functional>

// What the date manager needs from the store, which lives in a higher folder:
// whether the store is ready, and the re-check of the player's subscriptions.
// The shop installs both at start-up; until then the store counts as not
// ready, so the re-check simply keeps waiting.
class StoreSubscriptionHooks {
public:
    static void Install(std::function<bool()> isStoreInitialized, std::function<void()> checkUpdateSubscriptions);
    static void Reset();

    static bool IsStoreInitialized();
    static void CheckUpdateSubscriptions();
};
