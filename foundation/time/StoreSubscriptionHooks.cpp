#include "foundation/time/StoreSubscriptionHooks.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace {
std::function<bool()>& IsInitializedHook() {
    static std::function<bool()> hook;
    return hook;
}
std::function<void()>& CheckHook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void StoreSubscriptionHooks::Install(std::function<bool()> isStoreInitialized,
                                     std::function<void()> checkUpdateSubscriptions) {
    IsInitializedHook() = std::move(isStoreInitialized);
    CheckHook() = std::move(checkUpdateSubscriptions);
}

void StoreSubscriptionHooks::Reset() { Install({}, {}); }

bool StoreSubscriptionHooks::IsStoreInitialized() { return IsInitializedHook() && IsInitializedHook()(); }

void StoreSubscriptionHooks::CheckUpdateSubscriptions() {
    if (!CheckHook()) return;
    // The store's answer must not take the date manager down with it.
    try {
        CheckHook()();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DateTimeManager] CheckUpdateSubscriptions: ") + e.what());
    }
}
