/*
 * Keeps two callbacks in file-level slots and calls through them, so this folder needs no include
 * from the shop. Install replaces both together, and Reset does so with empty functions.
 */
#include "foundation/time/StoreSubscriptionHooks.h"

#include "engine/core/HookSlot.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace {
engine::HookSlot<bool()> isInitializedHook{"StoreSubscriptionHooks::IsStoreInitialized", "shop"};
engine::HookSlot<void()> checkHook{"StoreSubscriptionHooks::CheckUpdateSubscriptions", "shop"};

engine::HookSlot<bool()>& IsInitializedHook() { return isInitializedHook; }
engine::HookSlot<void()>& CheckHook() { return checkHook; }
} // namespace

void StoreSubscriptionHooks::Install(std::function<bool()> isStoreInitialized,
                                     std::function<void()> checkUpdateSubscriptions) {
    IsInitializedHook() = std::move(isStoreInitialized);
    CheckHook() = std::move(checkUpdateSubscriptions);
}

void StoreSubscriptionHooks::Reset() { Install({}, {}); }

// The slot is tested before it is called, so an empty one reads as not ready and the date
// manager's routine goes on polling.
bool StoreSubscriptionHooks::IsStoreInitialized() { return IsInitializedHook() && IsInitializedHook()(); }

void StoreSubscriptionHooks::CheckUpdateSubscriptions() {
    // With no callback installed the re-check is silently skipped, although the date manager has
    // already recorded its time by then.
    if (!CheckHook()) return;
    // The store's answer must not take the date manager down with it.
    try {
        CheckHook()();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DateTimeManager] CheckUpdateSubscriptions: ") + e.what());
    }
}
