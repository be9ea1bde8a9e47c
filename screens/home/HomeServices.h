#pragma once

#include <functional>
#include <string>

namespace engine {
class Camera;
class Transform;
} // namespace engine

// What the home screen and the level map ask of ads, purchases, analytics,
// the event popups and the system browser. Each is a replaceable function
// (tests install their own); an empty one is the real service, or nothing
// where the game has no such service yet.
class HomeServices {
public:
    static inline std::function<bool()> IsDisableAds;
    // `onClose` runs exactly once, also when no ad shows.
    static inline std::function<void(std::function<void()> onClose)> ShowInterstitialAd;

    // In-game native ads: switched off, or the integration absent.
    static inline std::function<bool()> IsImmersiveDisabled;
    static inline std::function<bool()> HasImmersiveAds;
    static inline std::function<void(const std::string& placement, engine::Transform* reference,
                                     engine::Camera* camera, std::function<void()> onShowed,
                                     std::function<void()> onFailed)>
        ShowCanvasAd;
    static inline std::function<void(const std::string& placement)> RequestCanvasAd;

    static inline std::function<void(const std::string& name)> LogEvent;
    static inline std::function<void()> OnTapMoreGamesButton;
    static inline std::function<void(int journeyLevel)> OnTapStarterPackButton;

    // The seasonal popups due on the home screen; empty: none are due.
    static inline std::function<void()> CheckAndShowEventPopups;
    // The starter pack's popup; empty: the game has none yet.
    static inline std::function<void()> OpenStarterPack;
    // The system browser; the default refuses anything but http and https.
    static inline std::function<bool(const std::string& url)> OpenUrl;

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
