#pragma once

#include "engine/scene/Component.h"
#include "sdk/ads/AdMediationSdk.h"
#include "services/IRvController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Darvost::Services {

// The rewarded-ad waterfall: several rewarded units kept loaded at once, their
// first loads staggered, each reloaded on its own schedule after failures,
// ordered by the revenue of their loaded ad; the best ready one is shown.
class RvController : public engine::Component, public IRvController {
public:
    struct AdUnitWrapper {
        std::string AdUnitId;
        std::optional<sdk::AdMediationSdk::AdInfo> AdInfo;
        bool IsReady = false;
        int ReloadAfterFailAttempts = 0;
        // Seconds to the next load request; negative means none is pending.
        float TimeBeforeLoad = -1;
        // Failures after which the unit is dropped; negative means never.
        int MaxReloadAttempts = -1;
        float ReloadDelay = 64;
        bool IsDelayConstant = false;

        double Revenue() const { return AdInfo ? AdInfo->Revenue : 0; }
        float GetIncreasingTimeBeforeReloadAgain() const;
        float GetConstantTimeBeforeReloadAgain() const { return ReloadDelay; }
    };

    // The build's rewarded units in priority order (settings/ads.json "RewardedWaterfallUnits").
    std::vector<std::string> AndroidAdUnits;
    std::vector<std::string> AdUnits;
    float _delayBetweenCheckForReady = 1.0f;

    // The success callback of the ad being shown: called once, then cleared.
    static inline std::function<void()> OnRewardedAdSucceeded;
    static inline std::function<void()> OnRewardedAdShowFailed;
    static inline std::function<void()> OnRewardAdHidden;

    void Initialize() override;
    bool IsAnyUnitReady() const override;
    void SetAdUnits(const std::vector<std::string>& adUnits) override;
    bool ShowTopRevenueAd(std::function<void()> onSucceeded);
    double GetTopRevenue() const;
    static void LogAdRevenue(const sdk::AdMediationSdk::AdInfo& adInfo);

    // The wrappers in their current order; empty before Initialize.
    const std::vector<AdUnitWrapper>& Units() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildList(const std::vector<std::string>& units);
    void Preload();
    void SortByRevenue();
    AdUnitWrapper* Find(const std::string& unit);
    void ReloadAfterClose(const std::string& unit);
    void OnLoaded(const std::string& unit, const sdk::AdMediationSdk::AdInfo& info);
    void OnLoadFailed(const std::string& unit, const sdk::AdMediationSdk::ErrorInfo& error);
    void OnRewardReceived();

    std::optional<std::vector<AdUnitWrapper>> _adUnitsList;
    float _nextCheckTime = 0;
    std::vector<std::function<void()>> unsubscribers;
};

} // namespace Darvost::Services
