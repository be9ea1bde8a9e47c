#pragma once

#include "engine/core/HookSlot.h"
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
// service, so those are optional hooks. The two without a service behind
// them (the after-game offers, the rate-us prompt) are required.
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

    static inline engine::HookSlot<bool()> IsDisableAds{"RunEndServices::IsDisableAds", "tests",
                                                        engine::HookNeed::Optional};
    // `onClose` runs exactly once, also when no ad shows.
    static inline engine::HookSlot<void(std::function<void()> onClose)> ShowInterstitialAd{
        "RunEndServices::ShowInterstitialAd", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<bool()> IsAnyUnitReady{"RunEndServices::IsAnyUnitReady", "tests",
                                                          engine::HookNeed::Optional};
    // `onRewarded` runs only when the reward is earned.
    static inline engine::HookSlot<void(std::function<void()> onRewarded)> ShowRewardedAd{
        "RunEndServices::ShowRewardedAd", "tests", engine::HookNeed::Optional};

    // Immersive ads; the integration may be absent (then nothing shows and nothing is requested).
    static inline engine::HookSlot<bool()> HasImmersiveAds{"RunEndServices::HasImmersiveAds", "tests",
                                                           engine::HookNeed::Optional};
    static inline engine::HookSlot<int()> LevelEndScreenFrequency{"RunEndServices::LevelEndScreenFrequency", "tests",
                                                                  engine::HookNeed::Optional};
    static inline engine::HookSlot<void(const std::string& placement, engine::Transform* reference,
                                        engine::Camera* camera, std::function<void()> onShowed,
                                        std::function<void()> onFailed)>
        ShowCanvasAd{"RunEndServices::ShowCanvasAd", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void(const std::string& placement)> RequestCanvasAd{
        "RunEndServices::RequestCanvasAd", "tests", engine::HookNeed::Optional};

    static inline engine::HookSlot<void(const std::string& name, const EventParams& params)> LogEvent{
        "RunEndServices::LogEvent", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void(const std::string& name, const std::string& value)> SetUserProperty{
        "RunEndServices::SetUserProperty", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void(const std::string& gameMode)> OnTapRewardedAdButton{
        "RunEndServices::OnTapRewardedAdButton", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void(const std::string& gameMode)> OnTapRewardedAdReviveButton{
        "RunEndServices::OnTapRewardedAdReviveButton", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void(int amount, const std::string& itemName)> OnSkipAdTicketsUsed{
        "RunEndServices::OnSkipAdTicketsUsed", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void(int journeyLevel)> OnSkipAdTicketDownToZero{
        "RunEndServices::OnSkipAdTicketDownToZero", "tests", engine::HookNeed::Optional};

    static inline engine::HookSlot<std::optional<LoyaltyMeter>()> GetLoyaltyMeter{"RunEndServices::GetLoyaltyMeter",
                                                                                  "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void()> LaunchMisplay{"RunEndServices::LaunchMisplay", "tests",
                                                         engine::HookNeed::Optional};

    // The after-game offers; empty: nothing is offered.
    static inline engine::HookSlot<void()> CheckAndShowPromotionPopup{"RunEndServices::CheckAndShowPromotionPopup",
                                                                      "shop"};
    // Opens the rate-us prompt, counting the opening; the settings screens install it (empty: logged).
    static inline engine::HookSlot<void()> ShowReviewScreen{"RunEndServices::ShowReviewScreen", "screens"};
    // The share sheet; `done` tells whether the content was shared.
    static inline engine::HookSlot<void(const std::string& text, const std::string& link,
                                        std::function<void(bool done)> done)>
        Share{"RunEndServices::Share", "tests", engine::HookNeed::Optional};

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
