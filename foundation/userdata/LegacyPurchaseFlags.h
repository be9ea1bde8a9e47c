#pragma once

#include <functional>
#include <string_view>

// The purchase flags older versions kept in the preferences, read once by the
// record's migration. The store's data manager may install its own readers;
// the default reads and deletes the same keys itself.
class LegacyPurchaseFlags {
public:
    static constexpr std::string_view RemoveAdsKey = "IAPData_RemoveAds";
    static constexpr std::string_view StarterPackKey = "IAPData_StarterPack";

    struct Hooks {
        std::function<bool()> IsNoAdsLegacy;
        std::function<void()> RemoveNoAdsLegacy;
        std::function<bool()> HasBoughtStarterPackLegacy;
        std::function<void()> RemoveStarterPackLegacy;
    };

    // Hooks left empty keep the default.
    static void Install(Hooks hooks);
    static void Reset();

    static bool IsNoAdsLegacy();
    static void RemoveNoAdsLegacy();
    static bool HasBoughtStarterPackLegacy();
    static void RemoveStarterPackLegacy();
};
