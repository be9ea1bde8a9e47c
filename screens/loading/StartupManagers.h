#pragma once

#include "engine/core/Math.h"
#include "foundation/time/TrustedTimeSettings.h"

#include <string>

namespace engine {
class Scene;
class WebClient;
} // namespace engine

namespace Corvend {
class BackgroundMusic;
class LocalizationManager;
} // namespace Corvend
namespace Design {
class DesignData;
}
namespace InGameEvents {
class InGameEventsManager;
}
namespace Darvost::Services {
class AppLovinManager;
class RvController;
} // namespace Darvost::Services

class AnalyticController;
class DarvostServices;
class DateTimeManager;
class EventTracker;
class FIAMIntegration;
class FIAMManager;
class UICheckInternet;
class FirebaseManager;
class GameConfigController;
class GameVersionInfo;
class GMAImmersiveIntegration;
class IAPManager;
class IdentityIdsHelper;
class MisplayHexIntegration;
class OdeeoIntergration;
class PemrakExternalOffersIntegration;
class SocialManager;
class UnbiasedTimeByHttp;
class UpdateNotice;

// The managers the launch relies on, created as roots of the first scene and
// kept across every later scene load: trusted time, the service hub with the
// analytics and ad managers, the design data, the remote-configuration
// holder, in-app messaging, the native and audio ads, the store, LiveOps and
// the partner offers, the music, the no-connection cover, plus the waiting
// update notice.
struct StartupManagers {
    // Offer popups draw over every scene's canvas, under the navigator's cover.
    static constexpr int ExternalOffersSortOrder = 500;
    // The column the offer widgets stand in, moved into each screen's widget container.
    static constexpr engine::Vector2 OfferWidgetsSize{180, 620};

    struct Options {
        TrustedTimeSettings TrustedTime = TrustedTimeSettings::Load();
        // The trusted clock's web client; the engine's when null.
        engine::WebClient* TimeClient = nullptr;
        std::string BuildVersion;
        std::string BuildNumber;
    };

    UnbiasedTimeByHttp* Clock = nullptr;
    DateTimeManager* Dates = nullptr;
    GameVersionInfo* Version = nullptr;
    DarvostServices* Hub = nullptr;
    FirebaseManager* Firebase = nullptr;
    Darvost::Services::AppLovinManager* Ads = nullptr;
    Darvost::Services::RvController* Rewarded = nullptr;
    Design::DesignData* Design = nullptr;
    GameConfigController* RemoteConfig = nullptr;
    FIAMIntegration* Messaging = nullptr;
    FIAMManager* MessageManager = nullptr;
    UICheckInternet* NoConnection = nullptr;
    GMAImmersiveIntegration* NativeAds = nullptr;
    OdeeoIntergration* AudioAds = nullptr;
    IAPManager* Store = nullptr;
    AnalyticController* Analytics = nullptr;
    SocialManager* Social = nullptr;
    EventTracker* Achievements = nullptr;
    InGameEvents::InGameEventsManager* InGameEvents = nullptr;
    IdentityIdsHelper* Identity = nullptr;
    PemrakExternalOffersIntegration* ExternalOffers = nullptr;
    MisplayHexIntegration* LoyaltyMeter = nullptr;
    UpdateNotice* Notice = nullptr;
    Corvend::BackgroundMusic* Music = nullptr;

    static StartupManagers Create(engine::Scene& scene, const Options& options);
};
