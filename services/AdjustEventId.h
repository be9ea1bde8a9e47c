#pragma once

#include <string>
#include <string_view>

// The attribution tokens of the purchase events, by the game's event id
// ("no_ads_IAP", "skip_ad_bundle_big_discount_IAP", ...). The tokens are
// build settings ("EventIds" of settings/attribution.json).
class AdjustEventId {
public:
    struct TokenData {
        std::string AndroidToken;
        std::string IosToken;
        const std::string& GetToken() const { return AndroidToken; }
    };

    // The Android token; empty for an id that is not one of the twenty.
    static std::string GetEventToken(std::string_view eventId);
    static bool IsKnown(std::string_view eventId);
    // Reads the settings again (tests change them).
    static void Reload();
};
