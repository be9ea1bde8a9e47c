#pragma once

#include "foundation/GameMode.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {
class Camera;
class Transform;
} // namespace engine

// What the run's closing screens ask of the ads, analytics, the loyalty meter,
// the promotion rules, the rate-us prompt and the share sheet. Each is a
// replaceable function (tests install their own); an empty one is the real
// service, or does nothing where the game has no such service yet.
class RunEndServices {
public:
    using EventValue = std::variant<int, std::string>;
    using EventParams = std::map<std::string, EventValue>;

    // The loyalty meter as the win screen reads it; none when the meter is absent.
    struct LoyaltyMeter {
        bool IsEnabled = false;
        bool IsLaunched = false;
        bool IsPermanentlyClosed = false;
        int ActiveLevel = 0;
    };

    static inline std::function<bool()> IsDisableAds;
    // `onClose` runs exactly once, also when no ad shows.
    static inline std::function<void(std::function<void()> onClose)> ShowInterstitialAd;
    static inline std::function<bool()> IsAnyUnitReady;
    // `onRewarded` runs only when the reward is earned.
    static inline std::function<void(std::function<void()> onRewarded)> ShowRewardedAd;

    // Immersive ads; the integration may be absent (then nothing shows and nothing is requested).
    static inline std::function<bool()> HasImmersiveAds;
    static inline std::function<int()> LevelEndScreenFrequency;
    static inline std::function<void(const std::string& placement, engine::Transform* reference,
                                     engine::Camera* camera, std::function<void()> onShowed,
                                     std::function<void()> onFailed)>
        ShowCanvasAd;
    static inline std::function<void(const std::string& placement)> RequestCanvasAd;

    static inline std::function<void(const std::string& name, const EventParams& params)> LogEvent;
    static inline std::function<void(const std::string& name, const std::string& value)> SetUserProperty;
    static inline std::function<void(const std::string& gameMode)> OnTapRewardedAdButton;
    static inline std::function<void(const std::string& gameMode)> OnTapRewardedAdReviveButton;
    static inline std::function<void(int amount, const std::string& itemName)> OnSkipAdTicketsUsed;
    static inline std::function<void(int journeyLevel)> OnSkipAdTicketDownToZero;

    static inline std::function<std::optional<LoyaltyMeter>()> GetLoyaltyMeter;
    static inline std::function<void()> LaunchMisplay;

    // The after-game offers; empty: nothing is offered.
    static inline std::function<void()> CheckAndShowPromotionPopup;
    // Opens the rate-us prompt, counting the opening; the settings screens install it (empty: logged).
    static inline std::function<void()> ShowReviewScreen;
    // The share sheet; `done` tells whether the content was shared.
    static inline std::function<void(const std::string& text, const std::string& link,
                                     std::function<void(bool done)> done)>
        Share;

    // The game's web page, appended to the share text.
    static inline std::string ShareLink = "https://corvend.example/tilvaro";

    static void Reset();

    static bool CallIsDisableAds();
    static void CallShowInterstitialAd(std::function<void()> onClose);
    static bool CallIsAnyUnitReady();
    static void CallShowRewardedAd(std::function<void()> onRewarded);
    static bool CallHasImmersiveAds();
    static int CallLevelEndScreenFrequency();
    static void CallShowCanvasAd(const std::string& placement, engine::Transform* reference, engine::Camera* camera,
                                 std::function<void()> onShowed, std::function<void()> onFailed);
    static void CallRequestCanvasAd(const std::string& placement);
    static void CallLogEvent(const std::string& name, const EventParams& params = {});
    static void CallSetUserProperty(const std::string& name, const std::string& value);
    static void CallOnTapRewardedAdButton(const std::string& gameMode);
    static void CallOnTapRewardedAdReviveButton(const std::string& gameMode);
    static void CallOnSkipAdTicketsUsed(int amount, const std::string& itemName);
    static void CallOnSkipAdTicketDownToZero(int journeyLevel);
    static std::optional<LoyaltyMeter> CallGetLoyaltyMeter();
    static void CallLaunchMisplay();
    static void CallCheckAndShowPromotionPopup();
    static void CallShowReviewScreen();
    static void CallShare(const std::string& text, std::function<void(bool done)> done);

    // At once when ads are removed, else when the interstitial closes.
    static void AfterInterstitial(std::function<void()> then);
};
