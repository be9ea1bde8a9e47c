#pragma once

#include "engine/core/Event.h"
#include "engine/schedule/Routine.h"
#include "foundation/core/Darvost/Common/MonoSingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sdk {
class RemoteConfigSdk;
}

// Every remote-configuration value the game reads, one field per remote key,
// named after it. Once per launch it waits for Firebase, fetches with a cache
// age of zero, activates, copies the keys in a fixed order and raises
// OnRemoteConfigFetchSucceeded. It parses nothing itself except the rewarded
// ad units: each consumer reads its own field. A key the service does not
// deliver, or delivers empty, keeps its design-time value, read from
// settings/GameConfigDefaults.json when the holder wakes.
class GameConfigController : public Darvost::Common::MonoSingleton<GameConfigController> {
public:
    static constexpr const char* CLASS_TAG = "[GameConfigController]";
    static constexpr bool isCheatAPK = false;
    static constexpr std::string_view DefaultsAsset = "settings/GameConfigDefaults.json";

    // The raw "android_rv_ad_units" text.
    std::string RVAdUnits;

    bool checkInternet = false;
    bool enableCheatButton = false;
    bool enableAppOpenAd = true;
    bool showAppOpenAdOnFirstLaunch = false;
    bool enableAppleIAPReview = false;
    bool ForceUpdate = false;

    // Seconds of interstitial cool-down.
    int32_t interstitialFrequency = 30;
    int32_t rateUsFirstShown = 5;
    int32_t starterPackAfterLevel = 5;
    int32_t SkipAdTicketsPerBooster = 1;
    int32_t SkipAdTicketsPerRevive = 1;

    // JSON texts, each parsed by its consumer.
    std::string Puzzles;
    std::string Levels;
    std::string ShapeSpawnDifficulties;
    std::string ShapeSpawnDifficultyAdjustment;
    std::string InitialShapes;
    std::string ScoreModeMultiplierConfig;
    std::string JourneyScoreSystemConfig;
    std::string GameplayFeedbackSystemConfig;
    std::string BlockColorConfig;
    std::string CouponPresentConfigs;
    std::string StarterPackConfig;
    std::string OfferPopupConfig;
    std::string OdeeoConfig;
    std::string MistplayConfigV2;
    std::string GMAImmersiveAdConfig;
    std::string AlmediaConfig;
    std::string VybsConfig;
    std::string FluentConfig;
    std::string BoosterConfig;
    std::string BoostersInUse;
    std::string JumpLevelsIapConfig;
    std::string ActiveEventPopups;
    std::string IgnoreEventOfferIds;
    std::string IntersAdShowAt;

    // Raised once per successful fetch, after every key was copied and fetchCompleted set.
    engine::Event<> OnRemoteConfigFetchSucceeded;
    // Set when all keys have been copied; never cleared.
    bool fetchCompleted = false;
    // Unscaled seconds since start at which the fetch went out.
    float _fetchRequestedTime = 0;

    // Starts the fetch routine; the holder fetches at most once per launch.
    void Initialize();

    // Copies every key in order; the ad units go to the rewarded controller as
    // soon as their key is read, before the later keys.
    void ApplyRemoteConfigValues();

    // Reads the design-time values; a value that is missing or of the wrong
    // kind keeps the built-in one (logged). False when the asset is unusable.
    bool LoadDesignDefaults(std::string_view assetName = DefaultsAsset);

    // Each writes the target only when the key has a remote (or in-app
    // default) value whose text is not empty and reads as that kind; numbers
    // that do not fit, and texts that are no number or flag, are refused with
    // a log line. True when the target was written.
    static bool GetRemoteBool(const std::string& key, bool& target);
    static bool GetRemoteInt(const std::string& key, int32_t& target);
    static bool GetRemoteDouble(const std::string& key, double& target);
    static bool GetRemoteString(const std::string& key, std::string& target);

protected:
    void Init() override;

private:
    engine::Routine FetchRoutine(std::function<void(const std::string&)> onStatus);
    void OnFetchEnded(sdk::RemoteConfigSdk& remote, const std::function<void(const std::string&)>& onStatus);
    void OnActivated();
    void HandOverRvAdUnits() const;
    float UnscaledNow() const;

    bool fetchStarted = false;
};
