#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvend {

// One day of the daily reward table: the day number and the gems handed out.
struct DailyRewardSetting {
    int Day = 0;
    int Gems = 0;
};

// Design-time settings of the build, read from "settings/AppSettings.json".
// Members the file leaves out keep the values below.
struct AppSettings {
    int currentAndroidStore = 0;
    std::string privacyPolicyURL;
    bool enableSupportURL = true;
    std::string supportURL;
    std::string appleID;

    bool showReviewPopupOnLaunch = true;
    std::string reviewPopupAppLaunchCount;
    bool showReviewPopupOnGameOver = true;
    std::string reviewPopupGameOverCount;
    float minRatingToNavigateToStore = 4.5f;
    bool showAppleStoreReviewPopupOniOS = true;
    bool neverShowReviewPopupIfRated = true;
    std::string amazonReviewURL;
    std::string samsungReviewURL;

    bool enableVibrations = true;
    int defaultGemsAmount = 240;
    int watchVideoRewardAmount = 35;
    int rescueGameGemsAmount = 35;
    bool useDailyRewards = true;
    std::vector<DailyRewardSetting> dailyRewardsSettings;

    static constexpr std::string_view AssetName = "settings/AppSettings.json";

    // Nullopt (logged) when the text is not a JSON object. A member of the wrong
    // type is logged and keeps its value above.
    static std::optional<AppSettings> FromJson(std::string_view text);
    // Nullopt (logged) when the asset is missing or unreadable.
    static std::optional<AppSettings> Load();
};

} // namespace Corvend
