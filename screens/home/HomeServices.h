#pragma once

#include "engine/core/HookSlot.h"

#include <functional>
#include <string>

namespace engine {
class Camera;
class Transform;
} // namespace engine

// What the home screen and the level map ask of ads, purchases, analytics,
// the event popups and the system browser. Each is a replaceable function
// (tests install their own); an empty one is the real service, so those are
// optional hooks. The two without a service behind them (the event popups,
// the starter pack's popup) are required.
class HomeServices {
public:
    static inline engine::HookSlot<bool()> IsDisableAds{"HomeServices::IsDisableAds", "tests",
                                                        engine::HookNeed::Optional};
    // `onClose` runs exactly once, also when no ad shows.
    static inline engine::HookSlot<void(std::function<void()> onClose)> ShowInterstitialAd{
        "HomeServices::ShowInterstitialAd", "tests", engine::HookNeed::Optional};

    // In-game native ads: switched off, or the integration absent.
    static inline engine::HookSlot<bool()> IsImmersiveDisabled{"HomeServices::IsImmersiveDisabled", "tests",
                                                               engine::HookNeed::Optional};
    static inline engine::HookSlot<bool()> HasImmersiveAds{"HomeServices::HasImmersiveAds", "tests",
                                                           engine::HookNeed::Optional};
    static inline engine::HookSlot<void(const std::string& placement, engine::Transform* reference,
                                        engine::Camera* camera, std::function<void()> onShowed,
                                        std::function<void()> onFailed)>
        ShowCanvasAd{"HomeServices::ShowCanvasAd", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void(const std::string& placement)> RequestCanvasAd{
        "HomeServices::RequestCanvasAd", "tests", engine::HookNeed::Optional};

    static inline engine::HookSlot<void(const std::string& name)> LogEvent{"HomeServices::LogEvent", "tests",
                                                                           engine::HookNeed::Optional};
    static inline engine::HookSlot<void()> OnTapMoreGamesButton{"HomeServices::OnTapMoreGamesButton", "tests",
                                                                engine::HookNeed::Optional};
    static inline engine::HookSlot<void(int journeyLevel)> OnTapStarterPackButton{
        "HomeServices::OnTapStarterPackButton", "tests", engine::HookNeed::Optional};

    // The seasonal popups due on the home screen; empty: none are due.
    static inline engine::HookSlot<void()> CheckAndShowEventPopups{"HomeServices::CheckAndShowEventPopups", "shop"};
    // The starter pack's popup; empty: the game has none yet.
    static inline engine::HookSlot<void()> OpenStarterPack{"HomeServices::OpenStarterPack", "shop"};
    // The system browser; the default refuses anything but http and https.
    static inline engine::HookSlot<bool(const std::string& url)> OpenUrl{"HomeServices::OpenUrl", "tests",
                                                                         engine::HookNeed::Optional};

    static void Reset();

    static bool CallIsDisableAds();
    static void CallShowInterstitialAd(std::function<void()> onClose);
    static bool CallIsImmersiveDisabled();
    static bool CallHasImmersiveAds();
    static void CallShowCanvasAd(const std::string& placement, engine::Transform* reference, engine::Camera* camera,
                                 std::function<void()> onShowed, std::function<void()> onFailed);
    static void CallRequestCanvasAd(const std::string& placement);
    static void CallLogEvent(const std::string& name);
    static void CallOnTapMoreGamesButton();
    static void CallOnTapStarterPackButton(int journeyLevel);
    static void CallCheckAndShowEventPopups();
    static void CallOpenStarterPack();
    static bool CallOpenUrl(const std::string& url);
};
