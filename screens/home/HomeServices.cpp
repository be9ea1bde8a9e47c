/*
 * Passes the home screen's requests on to ads, purchases, analytics and the browser. Each Call
 * function tries its slot first; when that is empty it turns to the real service, or does nothing
 * where there is none. The slots are static and shared by the whole program, so an installed
 * function stays in use until it is replaced or Reset runs.
 */
#include "screens/home/HomeServices.h"

#include "foundation/utils/LinkOpener.h"
#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "shop/AppLovinManager.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/IAPDataManager.h"

// Also clears the two popup slots. They have no service to fall back on, so they do nothing until
// they are installed again.
void HomeServices::Reset() {
    IsDisableAds = nullptr;
    ShowInterstitialAd = nullptr;
    IsImmersiveDisabled = nullptr;
    HasImmersiveAds = nullptr;
    ShowCanvasAd = nullptr;
    RequestCanvasAd = nullptr;
    LogEvent = nullptr;
    OnTapMoreGamesButton = nullptr;
    OnTapStarterPackButton = nullptr;
    CheckAndShowEventPopups = nullptr;
    OpenStarterPack = nullptr;
    OpenUrl = nullptr;
}

bool HomeServices::CallIsDisableAds() { return IsDisableAds ? IsDisableAds() : IAPDataManager::IsDisableAds(); }

void HomeServices::CallShowInterstitialAd(std::function<void()> onClose) {
    if (ShowInterstitialAd) {
        ShowInterstitialAd(std::move(onClose));
        // `onClose` has been moved away by now; going on would start a second ad request with a
        // spent callback.
        return;
    }
    Darvost::Services::AppLovinManager::ShowInterstitialAd(std::move(onClose));
}

bool HomeServices::CallIsImmersiveDisabled() {
    return IsImmersiveDisabled ? IsImmersiveDisabled() : GMAImmersiveIntegration::IsDisabled;
}

bool HomeServices::CallHasImmersiveAds() {
    // Tells only that the integration exists, not that an ad is ready to show.
    return HasImmersiveAds ? HasImmersiveAds() : GMAImmersiveIntegration::Instance() != nullptr;
}

void HomeServices::CallShowCanvasAd(const std::string& placement, engine::Transform* reference, engine::Camera* camera,
                                    std::function<void()> onShowed, std::function<void()> onFailed) {
    if (ShowCanvasAd) {
        ShowCanvasAd(placement, reference, camera, std::move(onShowed), std::move(onFailed));
        return;
    }
    // The callbacks are still whole here, because the branch that moves them has already returned.
    GMAImmersiveIntegration* integration = GMAImmersiveIntegration::Instance();
    if (integration == nullptr) {
        // Without the integration no ad can come: the screen shows its failure panel.
        if (onFailed) onFailed();
        return;
    }
    integration->ShowCanvasAd(placement, reference, camera, std::move(onShowed), std::move(onFailed));
}

void HomeServices::CallRequestCanvasAd(const std::string& placement) {
    if (RequestCanvasAd) {
        RequestCanvasAd(placement);
        return;
    }
    // Without the integration the request is dropped silently; unlike CallShowCanvasAd, there is
    // no failure callback to run.
    if (GMAImmersiveIntegration* integration = GMAImmersiveIntegration::Instance())
        integration->RequestCanvasAd(placement, nullptr, nullptr);
}

void HomeServices::CallLogEvent(const std::string& name) {
    if (LogEvent) {
        LogEvent(name);
        return;
    }
    AnalyticsManager::LogEvent(name);
}

void HomeServices::CallOnTapMoreGamesButton() {
    if (OnTapMoreGamesButton) {
        OnTapMoreGamesButton();
        return;
    }
    // Tap reports go to AnalyticController, which may be absent, and then the tap is not logged.
    // CallLogEvent uses AnalyticsManager instead.
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapMoreGamesButton();
}

void HomeServices::CallOnTapStarterPackButton(int journeyLevel) {
    if (OnTapStarterPackButton) {
        OnTapStarterPackButton(journeyLevel);
        return;
    }
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapStarterPackButton(journeyLevel);
}

void HomeServices::CallCheckAndShowEventPopups() {
    if (CheckAndShowEventPopups) CheckAndShowEventPopups();
}

void HomeServices::CallOpenStarterPack() {
    if (OpenStarterPack) OpenStarterPack();
}

// The result comes unchanged from whichever opener ran.
bool HomeServices::CallOpenUrl(const std::string& url) { return OpenUrl ? OpenUrl(url) : LinkOpener::OpenLink(url); }
