/*
 * Sets the contract between the game and the mediated ads: commands go out as virtual calls naming
 * an ad unit, and answers come back through events grouped by format. Loads and shows return
 * nothing, so a caller subscribes to the format's group to learn how they ended. Readiness can be
 * asked for app-open, interstitial and rewarded units, but not for banners. The events are plain
 * members of this base, so listeners attach the same way whichever implementation is behind it.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <string>

namespace sdk {

// The ad-mediation SDK (AppLovin MAX) as the game calls it: one set of notices
// per format, each carrying the ad unit id. Notices arrive on the main thread.
class AdMediationSdk {
public:
    enum class AdFormat { AppOpen, Banner, Interstitial, Rewarded };
    enum class BannerPosition { BottomCenter };

    struct AdInfo {
        std::string AdUnitIdentifier;
        // A text, unlike the enum of the same name, which this field hides inside the struct.
        std::string AdFormat;
        std::string NetworkName;
        std::string Placement;
        // US dollars.
        double Revenue = 0;
    };
    struct ErrorInfo {
        int Code = 0;
        std::string Message;
    };
    struct Reward {
        std::string Label;
        int Amount = 0;
    };
    struct BannerLayout {
        // Density-independent units; y is the banner's top edge.
        float X = 0, Y = 0, Width = 0, Height = 0;
    };
    // The units of a format share one group, so a listener must compare the first argument, the
    // unit id, with its own. A load failure carries no AdInfo, while a display failure does.
    struct FormatEvents {
        engine::Event<const std::string&, const AdInfo&> OnAdLoaded;
        engine::Event<const std::string&, const ErrorInfo&> OnAdLoadFailed;
        engine::Event<const std::string&, const AdInfo&> OnAdDisplayed;
        engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailed;
        engine::Event<const std::string&, const AdInfo&> OnAdClicked;
        engine::Event<const std::string&, const AdInfo&> OnAdHidden;
        engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
        // Rewarded units only.
        engine::Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedReward;
    };

    virtual ~AdMediationSdk() = default;

    // Has no arguments; code that arrives after the notice can ask IsInitialized instead.
    engine::Event<> OnSdkInitialized;
    FormatEvents AppOpen;
    FormatEvents Banner;
    FormatEvents Interstitial;
    FormatEvents Rewarded;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, engine::Color color) = 0;
    // After this, fresh banner content has to be asked for with LoadBanner.
    virtual void StopBannerAutoRefresh(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void LoadBanner(const std::string& unit) = 0;
    virtual BannerLayout GetBannerLayout(const std::string& unit) const = 0;

    virtual void LoadAppOpenAd(const std::string& unit) = 0;
    virtual bool IsAppOpenAdReady(const std::string& unit) const = 0;
    virtual void ShowAppOpenAd(const std::string& unit) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    // Pre-bid answers handed to a unit; the payload is passed through untouched.
    virtual void SetLocalExtraParameter(AdFormat format, const std::string& unit, const std::string& key,
                                        const std::string& value) = 0;
    virtual void ShowMediationDebugger() = 0;
    // Pixels per density-independent unit: at density 3, a banner layout height of 50 covers 150
    // pixels.
    virtual float ScreenDensity() const = 0;
    // The install country from the SDK's configuration; empty when unknown.
    virtual std::string CountryCode() const = 0;

    // Returns a reference to the member, so listeners must be added through it and not through a
    // copy. Rewarded leaves the switch for the final return, which also catches values outside the
    // enum.
    FormatEvents& EventsOf(AdFormat format) {
        switch (format) {
        case AdFormat::AppOpen: return AppOpen;
        case AdFormat::Banner: return Banner;
        case AdFormat::Interstitial: return Interstitial;
        case AdFormat::Rewarded: break;
        }
        return Rewarded;
    }
};

} // namespace sdk
