/*
 * Turns the settings JSON into an AppSettings value. Load fetches the asset text and hands it to
 * FromJson, which starts from a default-constructed struct and passes each member to the Read
 * overload picked by the member's type. Read leaves its target untouched when the key is absent or
 * has the wrong type, so one bad member costs only its own value, while a root that is not an
 * object fails the whole parse.
 */
#include "foundation/profile/AppSettings.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Corvend {

namespace {

using nlohmann::json;

void WrongType(const std::string& key) {
    engine::Log::Warning("[AppSettings] '" + key + "' has the wrong type; the default is kept");
}

void Read(const json& root, const char* key, std::string& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        WrongType(key);
}

void Read(const json& root, const char* key, bool& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        WrongType(key);
}

void Read(const json& root, const char* key, int& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    // The type test refuses numbers written with a fraction, even 5.0, and the range test refuses
    // values such as 3000000000 that would not survive the cast to int.
    if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX)
        out = static_cast<int>(it->get<int64_t>());
    else
        WrongType(key);
}

void Read(const json& root, const char* key, float& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    // Whole numbers pass as well, so both 4 and 4.5 are accepted for a float member.
    if (it->is_number())
        out = it->get<float>();
    else
        WrongType(key);
}

void Read(const json& root, const char* key, std::vector<DailyRewardSetting>& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_array()) return WrongType(key);
    // The days are gathered in a local list and moved to out only after the loop, so an entry that
    // is not an object leaves the earlier list whole.
    std::vector<DailyRewardSetting> days;
    for (const json& entry : *it) {
        if (!entry.is_object()) return WrongType(key);
        DailyRewardSetting day;
        // A missing or mistyped day or gems value stays 0 within its entry; it does not reject the
        // list.
        Read(entry, "day", day.Day);
        Read(entry, "gems", day.Gems);
        days.push_back(std::move(day));
    }
    out = std::move(days);
}

} // namespace

std::optional<AppSettings> AppSettings::FromJson(std::string_view text) {
    json root = engine::ReadBoundedJsonValue(text);
    if (!root.is_object()) {
        engine::Log::Error("[AppSettings] the settings are not a JSON object");
        return std::nullopt;
    }
    AppSettings settings;
    Read(root, "currentAndroidStore", settings.currentAndroidStore);
    Read(root, "privacyPolicyURL", settings.privacyPolicyURL);
    Read(root, "enableSupportURL", settings.enableSupportURL);
    Read(root, "supportURL", settings.supportURL);
    Read(root, "appleID", settings.appleID);
    Read(root, "showReviewPopupOnLaunch", settings.showReviewPopupOnLaunch);
    Read(root, "reviewPopupAppLaunchCount", settings.reviewPopupAppLaunchCount);
    Read(root, "showReviewPopupOnGameOver", settings.showReviewPopupOnGameOver);
    Read(root, "reviewPopupGameOverCount", settings.reviewPopupGameOverCount);
    Read(root, "minRatingToNavigateToStore", settings.minRatingToNavigateToStore);
    Read(root, "showAppleStoreReviewPopupOniOS", settings.showAppleStoreReviewPopupOniOS);
    Read(root, "neverShowReviewPopupIfRated", settings.neverShowReviewPopupIfRated);
    Read(root, "amazonReviewURL", settings.amazonReviewURL);
    Read(root, "samsungReviewURL", settings.samsungReviewURL);
    Read(root, "enableVibrations", settings.enableVibrations);
    Read(root, "defaultGemsAmount", settings.defaultGemsAmount);
    Read(root, "watchVideoRewardAmount", settings.watchVideoRewardAmount);
    Read(root, "rescueGameGemsAmount", settings.rescueGameGemsAmount);
    Read(root, "useDailyRewards", settings.useDailyRewards);
    Read(root, "dailyRewardsSettings", settings.dailyRewardsSettings);
    return settings;
}

std::optional<AppSettings> AppSettings::Load() {
    std::optional<std::string> text = engine::Assets::ReadText(AssetName);
    if (!text) return std::nullopt;
    return FromJson(*text);
}

} // namespace Corvend
