#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/time/DateTime.h"
#include "sdk/ads/AdMediationSdk.h"
#include "services/IAdMediationManager.h"

#include <functional>
#include <string>
#include <vector>

namespace Darvost::Services {

// The forced ad formats through the ad-mediation service: app-open ads, two
// alternating bottom banners and interstitials, with Amazon pre-bids. Almost
// all of its state is class-wide, so callers use its static operations. Three
// rules live here: the interstitial cool-down (InterstitialFrequency seconds
// since the last full-screen ad), the app-open gate (AllowAppOpenAd) and the
// run-wide ads-off switch (DisableForceAds). Times are the device clock's.
class AppLovinManager : public engine::Component, public IAdMediationManager {
public:
    static constexpr const char* CLASS_TAG = "[AppLovinManager]";
    static constexpr double REFRESH_INTERVAL = 6.0;
    static constexpr const char* TOTAL_INTERS = "TOTAL_INTERS";
    static constexpr const char* TOTAL_RV = "TOTAL_RV";
    static constexpr const char* TOTAL_AOA = "TOTAL_AOA";

    // Build settings (settings/ads.json), read when the component is created
    // unless the scene set them.
    std::string SDKKey;
    std::vector<std::string> AndroidAppOpenAdIds;
    std::vector<std::string> AndroidBannerIds;
    std::vector<std::string> AndroidInterstitialIds;
    std::vector<std::string> AndroidRewardedAdIds;
    std::string AmazonAds_AndroidAppID;
    std::vector<std::string> AmazonAds_AndroidBannerID;
    std::vector<std::string> AmazonAds_AndroidInterstitialID;
    std::vector<std::string> AmazonAds_AndroidRewardedVideoID;

    // Raised each time a rewarded unit finishes loading.
    engine::Event<> OnRewardedAdLoaded;

    static AppLovinManager* Instance() { return instance.Get(); }

    // The screen's pixel height for the banner's share of it; the app sets it
    // from its window (the canvas reference height until then).
    static inline float ScreenHeightPixels = 1920.f;

    static inline int AdCountToChangeAdUnit = 2;
    static inline bool IsAppOpenAdEnabled = false;
    static inline int InterstitialFrequency = 30;
    // The last full-screen ad of any kind (device clock).
    static inline DateTime lastInterstitialShownTime = DateTime::MinValue();

    void Initialize(bool appOpen, bool banner, bool interstitial, bool rewarded);
    void InitializeAds(bool appOpen, bool banner, bool interstitial, bool rewarded) override {
        Initialize(appOpen, banner, interstitial, rewarded);
    }

    // `onClose` (may be empty) runs exactly once: at once when no ad shows, else when it closes.
    static void ShowInterstitialAd(std::function<void()> onClose);
    static void ShowAppOpenAd();
    static bool IsAppOpenAdReady();
    // False closes the gate at once; true reopens it 2 s later (never cancelled).
    static void AllowAppOpenAd(bool status);
    static void ShowBannerAd();
    static void HideBannerAd();
    static void PauseBannerAd();
    static void ResumeBannerAd();
    static float GetBannerHeight();
    static void DisableForceAds();
    static void LoadAppOpenAd();
    static void LoadBanner();
    static void LoadInterstitial();
    static void LoadRewardedAd();
    static bool IsRewardedAdReady();
    static void UpdateAppOpenAdId();
    static void UpdateInterstitialId();
    static void UpdateRewardedAdId();
    static void ShowMediationDebugger();
    // Shows the best ready rewarded unit of the hub's rewarded controller.
    static void ShowRewardedAd(std::function<void()> onSucceeded);

    // Read-outs of the class-wide state.
    static bool IsForceAdsDisabled() { return disableForceAds; }
    static bool IsAppOpenAdAllowedToShow() { return isAppOpenAdAllowedToShow; }
    static bool IsBannerPaused() { return pauseBannerAd; }
    static const std::string& CurrentBannerId() { return currentBannerId; }
    static const std::string& CurrentAppOpenAdId() { return currentAppOpenAdId; }
    static const std::string& CurrentInterstitialId() { return currentInterstitialId; }
    static int TotalInterstitialAds() { return totalInterstitialAds; }
    static int TotalRewardedAds() { return totalRewardedAds; }
    static int TotalAppOpenAds() { return totalAppOpenAds; }

    // The class-wide state as a new process has it. For tests.
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetupAppOpen();
    void SetupBanner();
    void SetupInterstitial();
    void SetupRewarded();
    template <class E, class F>
    void Subscribe(E& event, F handler);
    static void RevenueReport(const sdk::AdMediationSdk::AdInfo& adInfo);
    static void OnInterstitialClosed(const char* doneCrumb);

    inline static engine::Weak<AppLovinManager> instance;
    std::vector<std::function<void()>> unsubscribers;

    inline static std::string amazonAdsAppID;
    inline static std::vector<std::string> amazonAdsBannerIds, amazonAdsInterstitialIds, amazonAdsRewardedVideoIds;
    inline static std::vector<std::string> appOpenAdIds, bannerIds, interstitialIds, rewardedAdIds;
    inline static int currentAppOpenAdIndex = 0, currentBannerIndex = 0, currentInterstitialIndex = 0,
                      currentRewardedAdIndex = 0;
    inline static std::string currentAppOpenAdId, currentBannerId, currentInterstitialId, currentRewardedAdId;
    inline static int appOpenAdCount = 0;
    inline static int interstitialCount = 0;
    inline static int rewardedCount = 0;
    inline static bool disableForceAds = false;
    inline static bool pauseBannerAd = false;
    inline static bool isAppOpenAdAllowedToShow = true;
    inline static bool isGameOpen = true;
    inline static bool isAppOpenAdJustShown = false;
    inline static DateTime lastPausedTime = DateTime::MinValue();
    inline static int interstitialRetryAttempt = 0;
    inline static int rewardedAdRetryAttempt = 0;
    inline static std::function<void()> onInterstitialAdClosed;
    inline static std::function<void()> onRewardedAdSucceeded;
    inline static int totalInterstitialAds = 0, totalRewardedAds = 0, totalAppOpenAds = 0;
    inline static float timeUntilNextRefresh = 0;
};

} // namespace Darvost::Services
