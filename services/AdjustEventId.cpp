/*
 * Maps a fixed list of purchase event ids to attribution tokens taken from the settings. The first
 * lookup fills a shared table through Reload, and later lookups read that table until Reload is
 * called again. Each listed id gets an entry even when the settings have no token for it, so an id
 * can be known and still have an empty token.
 */
#include "services/AdjustEventId.h"

#include "sdk/core/SdkSettings.h"

#include <array>
#include <map>

namespace {
constexpr std::array<std::string_view, 20> Ids{
    "general_IAP",          "no_ads_IAP",
    "no_ads_discount_IAP",  "high_roller_IAP",
    "high_roller_discount_IAP", "rewards_master_IAP",
    "rewards_master_discount_IAP", "score_madness_IAP",
    "score_madness_discount_IAP", "hammer_bundle_IAP",
    "hammer_bundle_discount_IAP", "rotate_bundle_IAP",
    "rotate_bundle_discount_IAP", "skip_ad_bundle_small_IAP",
    "skip_ad_bundle_big_IAP", "skip_ad_bundle_huge_IAP",
    "skip_ad_bundle_small_discount_IAP", "skip_ad_bundle_big_discount_IAP",
    "skip_ad_bundle_huge_discount_IAP", "jump_levels_IAP",
};

// The skip-ad bundles' discount purchases count as the plain purchases.
std::string_view TokenSource(std::string_view id) {
    if (id == "skip_ad_bundle_small_discount_IAP") return "skip_ad_bundle_small_IAP";
    if (id == "skip_ad_bundle_big_discount_IAP") return "skip_ad_bundle_big_IAP";
    if (id == "skip_ad_bundle_huge_discount_IAP") return "skip_ad_bundle_huge_IAP";
    return id;
}

std::map<std::string, AdjustEventId::TokenData, std::less<>>& Table() {
    static std::map<std::string, AdjustEventId::TokenData, std::less<>> table;
    static bool built = false;
    if (!built) {
        // Set before the call, because Reload comes back through Table() to store its result; set
        // afterwards, the two would call each other without end.
        built = true;
        AdjustEventId::Reload();
    }
    return table;
}
} // namespace

void AdjustEventId::Reload() {
    auto settings = sdk::SdkSettings::Load("attribution");
    auto ids = settings.find("EventIds");
    std::map<std::string, TokenData, std::less<>> fresh;
    for (std::string_view id : Ids) {
        TokenData data;
        if (ids != settings.end() && ids->is_object()) {
            // A discount bundle id is looked up under its plain id, so an entry under the discount
            // id itself is not read.
            if (auto entry = ids->find(std::string(TokenSource(id))); entry != ids->end()) {
                // A plain string is taken as the Android token and leaves the iOS one empty.
                if (entry->is_string()) data.AndroidToken = entry->get<std::string>();
                else if (entry->is_object()) {
                    data.AndroidToken = sdk::SdkSettings::Text(*entry, "Android");
                    data.IosToken = sdk::SdkSettings::Text(*entry, "iOS");
                }
            }
        }
        fresh.emplace(std::string(id), data);
    }
    // The new table is complete before it replaces the old one, so tokens since removed from the
    // settings don't linger.
    Table().swap(fresh);
}

std::string AdjustEventId::GetEventToken(std::string_view eventId) {
    auto& table = Table();
    auto it = table.find(eventId);
    return it != table.end() ? it->second.GetToken() : std::string();
}

bool AdjustEventId::IsKnown(std::string_view eventId) { return Table().find(eventId) != Table().end(); }
