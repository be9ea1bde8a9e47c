/*
 * Runs the app-open, banner, interstitial and rewarded formats through the mediation SDK. Awake
 * fills unset ids from the "ads" settings and Start copies them into class-wide state; Initialize
 * has to come after both, because it and the set-up methods read those copies. Once the SDK
 * reports ready, each requested format subscribes to its events and starts its first load. From
 * then on the event handlers and the static show calls work together through shared state: the
 * current unit ids, the app-open gate, the time of the last full-screen ad and the pending close
 * callback.
 */
#include "shop/AppLovinManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Runtime.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DeviceClock.h"
#include "sdk/ads/AmazonAdsSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "services/AdjustManager.h"
#include "services/AdjustTokens.h"
#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "services/DarvostServices.h"
#include "services/FirebaseManager.h"
#include "shop/RvController.h"

#include <algorithm>
#include <cmath>

namespace Darvost::Services {
namespace {
using Format = sdk::AdMediationSdk::AdFormat;

sdk::AdMediationSdk& Sdk() { return sdk::SdkRegistry::AdMediation(); }

// A missing key or a value that is not an array gives an empty list. Entries that are not strings
// are dropped and later ones move up, so ["a", 5, "b"] becomes {"a", "b"}.
std::vector<std::string> TextList(const nlohmann::json& settings, const char* key) {
    std::vector<std::string> out;
    if (auto it = settings.find(key); it != settings.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_string()) out.push_back(entry.get<std::string>());
    return out;
}

// Out-of-range positions give a reference to a static empty string, so the result stays valid
// after the call and callers can ask for positions 0 and 1 without checking the list's size.
const std::string& At(const std::vector<std::string>& list, size_t index) {
    static const std::string none;
    return index < list.size() ? list[index] : none;
}

void Crumb(const std::string& message) { FirebaseManager::LogCrashlytics(message); }

// Doubles with each failed attempt up to a cap: attempt 1 gives 2, attempt 3 gives 8, attempt 6
// and all later ones give 64.
double RetryDelay(int attempts) { return std::pow(2.0, std::min(6, attempts)); }

// Stores a pre-bid answer on the k-th unit of a format.
void PreBid(Format format, const std::vector<std::string>& slots, const std::vector<std::string>& units, int width,
            int height, bool video, std::function<void()> after) {
    auto& amazon = sdk::SdkRegistry::AmazonAds();
    // Slot k is paired with unit k, so both lists have to be in the same order.
    for (size_t k = 0; k < 2; ++k) {
        const std::string slot = At(slots, k);
        const std::string unit = At(units, k);
        sdk::AmazonAdsSdk::Request request{width, height, slot, "MAX"};
        // The handlers own copies of the unit and of `after`, since an answer can arrive when this
        // loop is long finished. Both handlers run `after`, so a failed bid does not hold back
        // whatever waits for it.
        auto onResponse = [format, unit, after](const std::string& response) {
            Sdk().SetLocalExtraParameter(format, unit, "amazon_ad_response", response);
            if (after) after();
        };
        auto onError = [format, unit, after](const std::string& error) {
            Sdk().SetLocalExtraParameter(format, unit, "amazon_ad_error", error);
            if (after) after();
        };
        if (video) amazon.LoadVideoRequest(request, onResponse, onError);
        else amazon.LoadBannerRequest(request, onResponse, onError);
    }
}
} // namespace

// Touches static values only. The saved totals in the preferences and the component's
// subscriptions stay, so a later Start reads the saved totals back in.
void AppLovinManager::ResetForTests() {
    AdCountToChangeAdUnit = 2;
    IsAppOpenAdEnabled = false;
    InterstitialFrequency = 30;
    lastInterstitialShownTime = DateTime::MinValue();
    amazonAdsAppID.clear();
    amazonAdsBannerIds.clear();
    amazonAdsInterstitialIds.clear();
    amazonAdsRewardedVideoIds.clear();
    appOpenAdIds.clear();
    bannerIds.clear();
    interstitialIds.clear();
    rewardedAdIds.clear();
    currentAppOpenAdIndex = currentBannerIndex = currentInterstitialIndex = currentRewardedAdIndex = 0;
    currentAppOpenAdId.clear();
    currentBannerId.clear();
    currentInterstitialId.clear();
    currentRewardedAdId.clear();
    appOpenAdCount = interstitialCount = rewardedCount = 0;
    disableForceAds = false;
    pauseBannerAd = false;
    isAppOpenAdAllowedToShow = true;
    isGameOpen = true;
    isAppOpenAdJustShown = false;
    lastPausedTime = DateTime::MinValue();
    interstitialRetryAttempt = rewardedAdRetryAttempt = 0;
    onInterstitialAdClosed = nullptr;
    onRewardedAdSucceeded = nullptr;
    totalInterstitialAds = totalRewardedAds = totalAppOpenAds = 0;
    timeUntilNextRefresh = 0;
}

// Each field is tested on its own, so a scene can set some ids and leave the others to the
// settings.
void AppLovinManager::Awake() {
    instance = this;
    auto settings = sdk::SdkSettings::Load("ads");
    if (SDKKey.empty()) SDKKey = sdk::SdkSettings::Text(settings, "SdkKey");
    if (AndroidAppOpenAdIds.empty()) AndroidAppOpenAdIds = TextList(settings, "AppOpenAdUnits");
    if (AndroidBannerIds.empty()) AndroidBannerIds = TextList(settings, "BannerAdUnits");
    if (AndroidInterstitialIds.empty()) AndroidInterstitialIds = TextList(settings, "InterstitialAdUnits");
    if (AndroidRewardedAdIds.empty()) AndroidRewardedAdIds = TextList(settings, "RewardedAdUnits");
    if (AmazonAds_AndroidAppID.empty()) AmazonAds_AndroidAppID = sdk::SdkSettings::Text(settings, "AmazonAppId");
    if (AmazonAds_AndroidBannerID.empty()) AmazonAds_AndroidBannerID = TextList(settings, "AmazonBannerSlots");
    if (AmazonAds_AndroidInterstitialID.empty())
        AmazonAds_AndroidInterstitialID = TextList(settings, "AmazonInterstitialSlots");
    if (AmazonAds_AndroidRewardedVideoID.empty())
        AmazonAds_AndroidRewardedVideoID = TextList(settings, "AmazonRewardedSlots");
}

void AppLovinManager::Start() {
    amazonAdsAppID = AmazonAds_AndroidAppID;
    amazonAdsBannerIds = AmazonAds_AndroidBannerID;
    amazonAdsInterstitialIds = AmazonAds_AndroidInterstitialID;
    amazonAdsRewardedVideoIds = AmazonAds_AndroidRewardedVideoID;
    appOpenAdIds = AndroidAppOpenAdIds;
    bannerIds = AndroidBannerIds;
    interstitialIds = AndroidInterstitialIds;
    rewardedAdIds = AndroidRewardedAdIds;
    // The indices are class-wide and are not reset here, so a component created later resumes at
    // the unit the rotation had reached. An empty list leaves the current id as it was.
    if (!appOpenAdIds.empty()) currentAppOpenAdId = At(appOpenAdIds, currentAppOpenAdIndex);
    if (!bannerIds.empty()) currentBannerId = At(bannerIds, currentBannerIndex);
    if (!interstitialIds.empty()) currentInterstitialId = At(interstitialIds, currentInterstitialIndex);
    if (!rewardedAdIds.empty()) currentRewardedAdId = At(rewardedAdIds, currentRewardedAdIndex);
    auto& prefs = engine::Preferences::Instance();
    // The totals continue from the saved values, so the user properties sent later count across
    // runs and not just this session.
    totalInterstitialAds = prefs.GetInt(TOTAL_INTERS);
    totalRewardedAds = prefs.GetInt(TOTAL_RV);
    totalAppOpenAds = prefs.GetInt(TOTAL_AOA);
    lastPausedTime = DateTime::MinValue();
    // The minimum date makes the elapsed time huge, so the first interstitial is not held back by
    // the cool-down.
    lastInterstitialShownTime = DateTime::MinValue();
}

// The SDK's events outlive this component, so its handlers have to be taken off them here. The
// instance is cleared only if it is still this one, because the Awake of a newer component may
// already have replaced it.
void AppLovinManager::OnDestroy() {
    for (auto& unsubscribe : unsubscribers) unsubscribe();
    unsubscribers.clear();
    if (instance.Get() == this) instance.Reset();
}

// Wraps the removal in a plain function so that events of different types fit in one list. The
// wrapper keeps a reference to the event, so the event has to live at least until OnDestroy has
// run the list.
template <class E, class F>
void AppLovinManager::Subscribe(E& event, F handler) {
    auto id = event.Add(std::move(handler));
    unsubscribers.push_back([&event, id] { event.Remove(id); });
}

void AppLovinManager::Initialize(bool appOpen, bool banner, bool interstitial, bool rewarded) {
    sdk::SdkRegistry::AmazonAds().Initialize(amazonAdsAppID);
    engine::Weak<AppLovinManager> self = this;
    // Subscribed before InitializeSdk, so the ready event cannot be missed even if it is raised
    // during that call. The key also has to be set before the SDK starts.
    Subscribe(Sdk().OnSdkInitialized, [self, appOpen, banner, interstitial, rewarded] {
        AppLovinManager* manager = self.Get();
        if (manager == nullptr) return;
        engine::Log::Info(std::string(CLASS_TAG) + " AppLovin MAX SDK is initialized, start loading ads");
        if (appOpen) manager->SetupAppOpen();
        if (banner) manager->SetupBanner();
        if (interstitial) manager->SetupInterstitial();
        if (rewarded) manager->SetupRewarded();
    });
    Sdk().SetSdkKey(SDKKey);
    Sdk().InitializeSdk();
}

// The paid-revenue handlers of all four formats end here, so both services receive the same
// figures.
void AppLovinManager::RevenueReport(const sdk::AdMediationSdk::AdInfo& adInfo) {
    AdjustManager::LogAdRevenue(adInfo);
    FirebaseManager::LogAdRevenue(adInfo);
}

// App-open ads.

void AppLovinManager::SetupAppOpen() {
    // With forced ads off, nothing is subscribed or loaded, so the format stays silent for the
    // rest of the run.
    if (disableForceAds) return;
    auto& events = Sdk().AppOpen;
    Subscribe(events.OnAdClicked, [](const std::string&, const auto&) {});
    Subscribe(events.OnAdDisplayed, [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) {
        ++totalAppOpenAds;
        auto& prefs = engine::Preferences::Instance();
        prefs.SetInt(TOTAL_AOA, totalAppOpenAds);
        prefs.Save();
        AnalyticsManager::SetUserProperty("total_app_open_ads", std::to_string(totalAppOpenAds));
        AnalyticsManager::SetUserProperty("aoa_last_placement", info.Placement);
        AnalyticsManager::SetUserProperty("aoa_last_ad_network", info.NetworkName);
        // An app-open ad also starts the interstitial cool-down, counted from the moment it
        // appears; an interstitial counts from its close instead.
        lastInterstitialShownTime = DeviceClock::LocalNow();
    });
    Subscribe(events.OnAdHidden, [](const std::string&, const auto&) {
        // The rotation has to come first, so that the load asks for the unit that the next show
        // will use.
        UpdateAppOpenAdId();
        LoadAppOpenAd();
    });
    Subscribe(events.OnAdLoaded, [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) {
        engine::Log::Info(std::string(CLASS_TAG) + " OnAppOpenAdLoadedEvent: " + info.NetworkName);
    });
    Subscribe(events.OnAdDisplayFailed, [](const std::string&, const auto&, const auto&) {});
    Subscribe(events.OnAdLoadFailed, [](const std::string&, const sdk::AdMediationSdk::ErrorInfo& error) {
        engine::Log::Info(std::string(CLASS_TAG) + " OnAppOpenAdLoadFailedEvent: " + error.Message);
    });
    Subscribe(events.OnAdRevenuePaid, [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) {
        engine::Log::Info(std::string(CLASS_TAG) + " OnAppOpenAdRevenuePaidEvent");
        RevenueReport(info);
    });
    LoadAppOpenAd();
}

void AppLovinManager::LoadAppOpenAd() {
    if (disableForceAds) return;
    Sdk().LoadAppOpenAd(currentAppOpenAdId);
}

void AppLovinManager::ShowAppOpenAd() {
    // The just-shown flag stays set until OnApplicationPause consumes the resume that follows the
    // ad, which blocks a second app-open ad in between.
    if (disableForceAds || !IsAppOpenAdEnabled || !isAppOpenAdAllowedToShow || isAppOpenAdJustShown) return;
    if (!Sdk().IsAppOpenAdReady(currentAppOpenAdId)) {
        LoadAppOpenAd();
        return;
    }
    // Set before the show call, because the ad itself can pause and resume the app. The flag lets
    // OnApplicationPause tell that resume from a player coming back.
    isAppOpenAdJustShown = true;
    ++appOpenAdCount;
    Sdk().ShowAppOpenAd(currentAppOpenAdId);
}

bool AppLovinManager::IsAppOpenAdReady() {
    return IsAppOpenAdEnabled && isAppOpenAdAllowedToShow && Sdk().IsAppOpenAdReady(currentAppOpenAdId);
}

void AppLovinManager::AllowAppOpenAd(bool status) {
    // With the feature off the call does nothing, and the gate keeps its last state.
    if (!IsAppOpenAdEnabled) return;
    if (!status) {
        isAppOpenAdAllowedToShow = false;
        return;
    }
    engine::Runtime* runtime = engine::Runtime::Current();
    // Without a runtime there is no scheduler to delay the reopening, so the gate opens at once.
    if (runtime == nullptr) {
        isAppOpenAdAllowedToShow = true;
        return;
    }
    // The delay lets the resume caused by a closing full-screen ad pass while the gate is still
    // shut; otherwise an app-open ad could follow directly on that ad.
    runtime->GetScheduler().After(2.0, [] { isAppOpenAdAllowedToShow = true; }, engine::TimeKind::Scaled);
}

void AppLovinManager::OnApplicationPause(bool paused) {
    if (!IsAppOpenAdEnabled || currentAppOpenAdId.empty()) return;
    // The first call after launch is swallowed whatever its value, so starting the game does not
    // count as coming back to it.
    if (isGameOpen) {
        isGameOpen = false;
        return;
    }
    if (paused) {
        lastPausedTime = DeviceClock::LocalNow();
        return;
    }
    // A resume that follows our own app-open ad only clears the flag. Without this, a long ad
    // would count as time away and bring up another one.
    if (isAppOpenAdJustShown) {
        isAppOpenAdJustShown = false;
        return;
    }
    // Only an absence of more than 10 s brings an ad: 12 s away does, exactly 10 s does not.
    if (Sdk().IsInitialized() && (DeviceClock::LocalNow() - lastPausedTime).TotalSeconds() > 10.0) ShowAppOpenAd();
}

void AppLovinManager::UpdateAppOpenAdId() {
    // The count has to exceed the threshold, so with a value of 2 the unit changes after the third
    // show. The modulo wraps the index: with two units, 1 goes back to 0.
    if (appOpenAdCount <= AdCountToChangeAdUnit || appOpenAdIds.empty()) return;
    appOpenAdCount = 0;
    currentAppOpenAdIndex = (currentAppOpenAdIndex + 1) % static_cast<int>(appOpenAdIds.size());
    currentAppOpenAdId = appOpenAdIds[currentAppOpenAdIndex];
}

void AppLovinManager::UpdateInterstitialId() {
    // Here reaching the threshold is enough, unlike the app-open rule: with a value of 2, a count
    // of 2 moves on to the next unit and starts again from 0.
    if (interstitialCount < AdCountToChangeAdUnit || interstitialIds.empty()) return;
    interstitialCount = 0;
    currentInterstitialIndex = (currentInterstitialIndex + 1) % static_cast<int>(interstitialIds.size());
    currentInterstitialId = interstitialIds[currentInterstitialIndex];
}

void AppLovinManager::UpdateRewardedAdId() {
    if (rewardedCount < AdCountToChangeAdUnit || rewardedAdIds.empty()) return;
    rewardedCount = 0;
    currentRewardedAdIndex = (currentRewardedAdIndex + 1) % static_cast<int>(rewardedAdIds.size());
    currentRewardedAdId = rewardedAdIds[currentRewardedAdIndex];
}

// Banners.

void AppLovinManager::SetupBanner() {
    if (disableForceAds) return;
    auto& events = Sdk().Banner;
    Subscribe(events.OnAdLoaded, [](const std::string&, const auto&) {});
    Subscribe(events.OnAdClicked, [](const std::string&, const auto&) {});
    Subscribe(events.OnAdRevenuePaid, [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) {
        engine::Log::Info(std::string(CLASS_TAG) + " OnBannerAdRevenuePaidEvent");
        RevenueReport(info);
    });
    // Without an Amazon app id or slots there is no bid to wait for, so the banners are created
    // right away.
    if (amazonAdsAppID.empty() || amazonAdsBannerIds.empty()) {
        LoadBanner();
        return;
    }
    // The banners are created from the answer handlers, so the bid data is already on its unit by
    // then. An error answer leads to LoadBanner as well.
    PreBid(Format::Banner, amazonAdsBannerIds, bannerIds, 320, 50, false, [] { LoadBanner(); });
}

void AppLovinManager::LoadBanner() {
    for (size_t k = 0; k < 2; ++k) {
        const std::string& unit = At(bannerIds, k);
        Sdk().CreateBanner(unit, sdk::AdMediationSdk::BannerPosition::BottomCenter);
        Sdk().SetBannerBackgroundColor(unit, engine::Color(1, 1, 1, 0));
        // Update swaps and reloads the two units on its own timer, so the SDK's own refresh has to
        // be off or the two would compete.
        Sdk().StopBannerAutoRefresh(unit);
    }
    currentBannerId = At(bannerIds, 0);
    // Starting the timer is what wakes Update; until then the value is 0 and Update returns at
    // once.
    timeUntilNextRefresh = static_cast<float>(REFRESH_INTERVAL);
}

void AppLovinManager::Update() {
    // While banners are paused the remaining time is frozen, so after a resume the swap happens
    // when the rest of the interval has passed.
    if (disableForceAds || pauseBannerAd || timeUntilNextRefresh <= 0) return;
    timeUntilNextRefresh -= GetRuntime().Time().DeltaTime();
    if (timeUntilNextRefresh > 0) return;
    const std::string& first = At(bannerIds, 0);
    const std::string& second = At(bannerIds, 1);
    // Picks the other of the two units; a current id that matches neither gives an empty id. Both
    // ids are copied because currentBannerId is overwritten below.
    const std::string next = currentBannerId == first ? second : currentBannerId == second ? first : std::string();
    const std::string hidden = currentBannerId;
    Sdk().HideBanner(hidden);
    Sdk().ShowBanner(next);
    // The unit just hidden is reloaded while it is off screen, so it has a full interval of 6 s to
    // fetch a new ad before its next turn.
    Sdk().LoadBanner(hidden);
    currentBannerId = next;
    timeUntilNextRefresh = static_cast<float>(REFRESH_INTERVAL);
}

void AppLovinManager::ShowBannerAd() {
    if (disableForceAds) return;
    Sdk().ShowBanner(currentBannerId);
}

void AppLovinManager::HideBannerAd() {
    if (disableForceAds) return;
    Sdk().HideBanner(At(bannerIds, 0));
    Sdk().HideBanner(At(bannerIds, 1));
}

void AppLovinManager::PauseBannerAd() {
    if (disableForceAds) return;
    // The flag also stops Update, which would otherwise bring up the other banner at its next
    // swap.
    pauseBannerAd = true;
    for (const auto& unit : bannerIds) Sdk().HideBanner(unit);
}

void AppLovinManager::ResumeBannerAd() {
    // Does nothing unless banners were paused, so an unmatched resume cannot bring up a banner
    // that HideBannerAd took away.
    if (disableForceAds || !pauseBannerAd) return;
    pauseBannerAd = false;
    Sdk().ShowBanner(currentBannerId);
}

float AppLovinManager::GetBannerHeight() {
    if (!Sdk().IsInitialized() || disableForceAds) return 0;
    const auto layout = Sdk().GetBannerLayout(currentBannerId);
    if (layout.Y <= 0) return 0;
    // The layout's Y is the banner's top edge in density-independent units, so it is scaled to
    // pixels first. With a 1920 pixel screen, Y of 910 and density 2, the banner takes 1920 - 1820
    // = 100 pixels.
    return ScreenHeightPixels - layout.Y * Sdk().ScreenDensity();
}

void AppLovinManager::DisableForceAds() {
    // Has to come before the flag is set, because HideBannerAd returns early once forced ads are
    // off and the banner would stay on screen.
    HideBannerAd();
    disableForceAds = true;
}

// Interstitials.

void AppLovinManager::SetupInterstitial() {
    if (disableForceAds) return;
    auto& events = Sdk().Interstitial;
    engine::Weak<AppLovinManager> self = this;
    // A successful load ends the back-off, so the next failure waits 2 again and not the longer
    // delay reached before.
    Subscribe(events.OnAdLoaded, [](const std::string&, const auto&) { interstitialRetryAttempt = 0; });
    Subscribe(events.OnAdLoadFailed, [self](const std::string&, const auto&) {
        ++interstitialRetryAttempt;
        // The retry runs through the component, so none is scheduled once it is gone.
        // LoadInterstitial reads the current unit id when the delay ends, not when the load
        // failed.
        if (AppLovinManager* manager = self.Get())
            manager->Invoke("LoadInterstitial", RetryDelay(interstitialRetryAttempt), [] { LoadInterstitial(); });
    });
    Subscribe(events.OnAdDisplayFailed, [](const std::string&, const auto&, const auto&) {
        engine::Log::Warning(std::string(CLASS_TAG) + " OnInterstitialAdFailedToDisplayEvent");
        LoadInterstitial();
        // A failed display has to release the pending callback too. Otherwise its caller would
        // wait forever, and ShowInterstitialAd would go on treating an ad as on screen.
        OnInterstitialClosed("interstitial_ad_failed_to_display");
    });
    Subscribe(events.OnAdHidden, [](const std::string&, const auto&) {
        // Stamped before the close callback runs, so time spent watching does not count towards
        // the cool-down and a callback that asks for another interstitial is held back by it.
        lastInterstitialShownTime = DeviceClock::LocalNow();
        LoadInterstitial();
        OnInterstitialClosed("interstitial_ad_closed");
    });
    Subscribe(events.OnAdDisplayed, [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) {
        if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnInterstitialAdShown();
        AdjustManager::LogEvent(AdjustTokens::InterstitialDisplayed());
        ++totalInterstitialAds;
        auto& prefs = engine::Preferences::Instance();
        prefs.SetInt(TOTAL_INTERS, totalInterstitialAds);
        prefs.Save();
        AnalyticsManager::SetUserProperty("total_interstitial_ads", std::to_string(totalInterstitialAds));
        AnalyticsManager::SetUserProperty("inters_last_placement", info.Placement);
        AnalyticsManager::SetUserProperty("inters_last_ad_network", info.NetworkName);
    });
    Subscribe(events.OnAdClicked, [](const std::string&, const auto&) {
        engine::Log::Info(std::string(CLASS_TAG) + " OnInterstitialClickedEvent");
    });
    Subscribe(events.OnAdRevenuePaid, [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) { RevenueReport(info); });
    // No `after` is passed, so the load below goes out without waiting for the bids, unlike the
    // banners.
    PreBid(Format::Interstitial, amazonAdsInterstitialIds, interstitialIds, 320, 480, true, nullptr);
    LoadInterstitial();
}

void AppLovinManager::OnInterstitialClosed(const char* doneCrumb) {
    Crumb("interstitial_ad: begin_on_close");
    // The callback is moved out and the member cleared before it runs, because it may start
    // another interstitial, whose own callback must not be overwritten afterwards. The explicit
    // nullptr is needed since a moved-from std::function has no guaranteed state.
    auto onClose = std::move(onInterstitialAdClosed);
    onInterstitialAdClosed = nullptr;
    if (onClose) onClose();
    Crumb("interstitial_ad: done_on_close");
    Crumb(doneCrumb);
    // Reopening comes last, after the caller's work. This also undoes the closing done in
    // ShowInterstitialAd when the display failed.
    AllowAppOpenAd(true);
}

void AppLovinManager::LoadInterstitial() {
    if (disableForceAds) return;
    Sdk().LoadInterstitial(currentInterstitialId);
}

void AppLovinManager::ShowInterstitialAd(std::function<void()> onClose) {
    if (disableForceAds || !Design::DesignData::CanShowIntersAd()) {
        if (onClose) onClose();
        return;
    }
    // An interstitial is on screen: its caller keeps its close, this one is answered now.
    if (onInterstitialAdClosed) {
        if (onClose) onClose();
        return;
    }
    // With the default of 30, a request 29.9 s after the last full-screen ad is answered at once,
    // while one at 30 s goes on to the readiness check.
    if ((DeviceClock::LocalNow() - lastInterstitialShownTime).TotalSeconds() < static_cast<double>(InterstitialFrequency)) {
        if (onClose) onClose();
        return;
    }
    Crumb("start_interstitial_ad");
    if (Sdk().IsInterstitialReady(currentInterstitialId)) {
        // An empty callback is replaced by one that does nothing, because a filled
        // onInterstitialAdClosed is also the mark that an ad is on screen.
        onInterstitialAdClosed = onClose ? std::move(onClose) : [] {};
        // The gate closes before the ad opens, so returning from the ad or from a page it leads to
        // cannot trigger an app-open ad.
        AllowAppOpenAd(false);
        ++interstitialCount;
        Sdk().ShowInterstitial(currentInterstitialId);
        return;
    }
    engine::Log::Error(std::string(CLASS_TAG) + " Interstitial is not ready yet. Requesting for the next time.");
    // The missing ad is requested for a later call, and the caller is answered now so that the
    // game flow does not wait for the network.
    LoadInterstitial();
    if (onClose) onClose();
    Crumb("start_interstitial_failed: not_ready");
}

// Rewarded ads.

void AppLovinManager::SetupRewarded() {
    // There is no check of disableForceAds here or in LoadRewardedAd: rewarded ads are the
    // player's choice and go on when forced ads are off.
    auto& events = Sdk().Rewarded;
    engine::Weak<AppLovinManager> self = this;
    Subscribe(events.OnAdLoaded, [self](const std::string&, const auto&) {
        rewardedAdRetryAttempt = 0;
        if (AppLovinManager* manager = self.Get()) manager->OnRewardedAdLoaded.Invoke();
    });
    Subscribe(events.OnAdLoadFailed, [self](const std::string&, const auto&) {
        ++rewardedAdRetryAttempt;
        if (AppLovinManager* manager = self.Get())
            manager->Invoke("LoadRewardedAd", RetryDelay(rewardedAdRetryAttempt), [] { LoadRewardedAd(); });
    });
    Subscribe(events.OnAdDisplayed, [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) {
        ++totalRewardedAds;
        auto& prefs = engine::Preferences::Instance();
        prefs.SetInt(TOTAL_RV, totalRewardedAds);
        prefs.Save();
        AnalyticsManager::SetUserProperty("total_rewarded_ads", std::to_string(totalRewardedAds));
        AnalyticsManager::SetUserProperty("rv_last_placement", info.Placement);
        AnalyticsManager::SetUserProperty("rv_last_ad_network", info.NetworkName);
    });
    Subscribe(events.OnAdDisplayFailed, [](const std::string&, const auto&, const auto&) {
        engine::Log::Error(std::string(CLASS_TAG) + " OnRewardedAdFailedToDisplayEvent");
        // Asks for a new ad straight away, without the back-off, which applies to failed loads
        // only.
        LoadRewardedAd();
    });
    Subscribe(events.OnAdClicked, [](const std::string&, const auto&) {
        engine::Log::Info(std::string(CLASS_TAG) + " OnRewardedAdClickedEvent");
    });
    Subscribe(events.OnAdHidden, [](const std::string&, const auto&) { LoadRewardedAd(); });
    Subscribe(events.OnAdReceivedReward, [](const std::string&, const auto&, const auto&) {
        engine::Log::Info(std::string(CLASS_TAG) + " OnRewardedAdReceivedRewardEvent");
        // An earned reward also restarts the interstitial cool-down, so a player who has just
        // watched an ad is not shown a forced one directly after.
        lastInterstitialShownTime = DeviceClock::LocalNow();
        Crumb("rewarded_ad: begin_on_succeeded");
        auto onSucceeded = std::move(onRewardedAdSucceeded);
        onRewardedAdSucceeded = nullptr;
        if (onSucceeded) onSucceeded();
        Crumb("rewarded_ad: done_on_succeeded");
        if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnRewardedAdShown();
        AdjustManager::LogEvent(AdjustTokens::RewardedReward());
        Crumb("rewarded_ad_received_reward");
        AllowAppOpenAd(true);
    });
    Subscribe(events.OnAdRevenuePaid, [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) { RevenueReport(info); });
    PreBid(Format::Rewarded, amazonAdsRewardedVideoIds, rewardedAdIds, 320, 480, true, nullptr);
    LoadRewardedAd();
}

void AppLovinManager::LoadRewardedAd() { Sdk().LoadRewardedAd(currentRewardedAdId); }

bool AppLovinManager::IsRewardedAdReady() { return Sdk().IsRewardedAdReady(currentRewardedAdId); }

void AppLovinManager::ShowRewardedAd(std::function<void()> onSucceeded) {
    DarvostServices* hub = DarvostServices::Instance();
    // The cast gives null both for an unset controller and for one of another type. In either case
    // the request is only logged, and onSucceeded is dropped without being run.
    auto* controller = hub != nullptr ? dynamic_cast<RvController*>(hub->RvController) : nullptr;
    if (controller == nullptr) {
        engine::Log::Error(std::string(CLASS_TAG) + " ShowRewardedAd: no rewarded controller");
        return;
    }
    controller->ShowTopRevenueAd(std::move(onSucceeded));
}

void AppLovinManager::ShowMediationDebugger() { Sdk().ShowMediationDebugger(); }

} // namespace Darvost::Services
