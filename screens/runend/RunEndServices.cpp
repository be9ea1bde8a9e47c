/*
 * Routes each request from the closing screens either to an installed hook or to the real service.
 * The slot is tested on each call, and a set hook replaces the service entirely for that request,
 * so one slot can be swapped while the rest stay real. The slots are static and shared by the
 * whole program, so a hook stays in force until it is replaced or Reset clears it.
 */
#include "screens/runend/RunEndServices.h"

#include "engine/core/Log.h"
#include "engine/services/Share.h"
#include "offers/MisplayHexIntegration.h"
#include "play/run/RunServices.h"
#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "shop/AppLovinManager.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/IAPDataManager.h"

// Emptying a slot brings its fallback back, so a slot added to the class needs a line here too.
// ShareLink is plain data and keeps its current value.
void RunEndServices::Reset() {
    IsDisableAds = nullptr;
    ShowInterstitialAd = nullptr;
    IsAnyUnitReady = nullptr;
    ShowRewardedAd = nullptr;
    HasImmersiveAds = nullptr;
    LevelEndScreenFrequency = nullptr;
    ShowCanvasAd = nullptr;
    RequestCanvasAd = nullptr;
    LogEvent = nullptr;
    SetUserProperty = nullptr;
    OnTapRewardedAdButton = nullptr;
    OnTapRewardedAdReviveButton = nullptr;
    OnSkipAdTicketsUsed = nullptr;
    OnSkipAdTicketDownToZero = nullptr;
    GetLoyaltyMeter = nullptr;
    LaunchMisplay = nullptr;
    CheckAndShowPromotionPopup = nullptr;
    ShowReviewScreen = nullptr;
    Share = nullptr;
}

bool RunEndServices::CallIsDisableAds() { return IsDisableAds ? IsDisableAds() : IAPDataManager::IsDisableAds(); }

void RunEndServices::CallShowInterstitialAd(std::function<void()> onClose) {
    if (ShowInterstitialAd) {
        ShowInterstitialAd(std::move(onClose));
        // The callback has been moved into the hook, so going on would hand the real service an
        // emptied one and ask for a second ad.
        return;
    }
    Darvost::Services::AppLovinManager::ShowInterstitialAd(std::move(onClose));
}

// The fallback goes through RunServices and not straight to the ad manager, so with this slot
// empty the closing screens get the same answer as the run.
bool RunEndServices::CallIsAnyUnitReady() { return IsAnyUnitReady ? IsAnyUnitReady() : RunServices::CallIsAnyUnitReady(); }

void RunEndServices::CallShowRewardedAd(std::function<void()> onRewarded) {
    if (ShowRewardedAd) {
        ShowRewardedAd(std::move(onRewarded));
        return;
    }
    Darvost::Services::AppLovinManager::ShowRewardedAd(std::move(onRewarded));
}

bool RunEndServices::CallHasImmersiveAds() {
    // Tells only that the integration exists, not that an ad is loaded.
    return HasImmersiveAds ? HasImmersiveAds() : GMAImmersiveIntegration::Instance() != nullptr;
}

int RunEndServices::CallLevelEndScreenFrequency() {
    if (LevelEndScreenFrequency) return LevelEndScreenFrequency();
    GMAImmersiveIntegration* ads = GMAImmersiveIntegration::Instance();
    // Without an integration the frequency reads as 0.
    return ads != nullptr ? ads->RemoteConfig.LevelEndScreenFrequency : 0;
}

// One of three paths takes the callbacks: the hook, the integration, or the direct failure at the
// end. That last one runs onFailed before this call returns, so the caller must have its state
// ready beforehand.
void RunEndServices::CallShowCanvasAd(const std::string& placement, engine::Transform* reference,
                                      engine::Camera* camera, std::function<void()> onShowed,
                                      std::function<void()> onFailed) {
    if (ShowCanvasAd) {
        ShowCanvasAd(placement, reference, camera, std::move(onShowed), std::move(onFailed));
        return;
    }
    if (GMAImmersiveIntegration* ads = GMAImmersiveIntegration::Instance()) {
        ads->ShowCanvasAd(placement, reference, camera, std::move(onShowed), std::move(onFailed));
        return;
    }
    // No integration: the ad can never come, which the screens read as a failed ad.
    if (onFailed) onFailed();
}

void RunEndServices::CallRequestCanvasAd(const std::string& placement) {
    if (RequestCanvasAd) {
        RequestCanvasAd(placement);
        return;
    }
    // Without an integration the request is simply dropped, and the caller is not told.
    if (GMAImmersiveIntegration* ads = GMAImmersiveIntegration::Instance()) ads->RequestCanvasAd(placement, nullptr, nullptr);
}

void RunEndServices::CallLogEvent(const std::string& name, const EventParams& params) {
    if (LogEvent) {
        LogEvent(name, params);
        return;
    }
    if (params.empty()) {
        AnalyticsManager::LogEvent(name);
        return;
    }
    AnalyticsParameters parameters;
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one in the lambda.
    for (const auto& entry : params) {
        const std::string& key = entry.first;
        // The visit hands over each value with its real type: an entry holding the int 12 is set
        // as an int, one holding "12" as a string. A type added to EventValue must also be
        // accepted by AnalyticsParameters::Value.
        std::visit([&parameters, &key](const auto& v) { parameters.Set(key, AnalyticsParameters::Value(v)); }, entry.second);
    }
    AnalyticsManager::LogEvent(name, parameters);
}

void RunEndServices::CallSetUserProperty(const std::string& name, const std::string& value) {
    if (SetUserProperty) {
        SetUserProperty(name, value);
        return;
    }
    AnalyticsManager::SetUserProperty(name, value);
}

// When there is no analytics controller the tap goes unrecorded and the screen carries on; the
// three calls after this one follow the same rule.
void RunEndServices::CallOnTapRewardedAdButton(const std::string& gameMode) {
    if (OnTapRewardedAdButton) {
        OnTapRewardedAdButton(gameMode);
        return;
    }
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapRewardedAdButton(gameMode);
}

void RunEndServices::CallOnTapRewardedAdReviveButton(const std::string& gameMode) {
    if (OnTapRewardedAdReviveButton) {
        OnTapRewardedAdReviveButton(gameMode);
        return;
    }
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapRewardedAdReviveButton(gameMode);
}

void RunEndServices::CallOnSkipAdTicketsUsed(int amount, const std::string& itemName) {
    if (OnSkipAdTicketsUsed) {
        OnSkipAdTicketsUsed(amount, itemName);
        return;
    }
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnSkipAdTicketsUsed(amount, itemName);
}

void RunEndServices::CallOnSkipAdTicketDownToZero(int journeyLevel) {
    if (OnSkipAdTicketDownToZero) {
        OnSkipAdTicketDownToZero(journeyLevel);
        return;
    }
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnSkipAdTicketDownToZero(journeyLevel);
}

std::optional<RunEndServices::LoyaltyMeter> RunEndServices::CallGetLoyaltyMeter() {
    if (GetLoyaltyMeter) return GetLoyaltyMeter();
    const MisplayHexIntegration* meter = MisplayHexIntegration::Instance();
    if (meter == nullptr) return std::nullopt;
    // The values are filled in by position, so their order must match the fields of LoyaltyMeter;
    // swapping two of the three bools would still compile. The result is a snapshot and does not
    // follow later changes. No value means there is no meter, which differs from a meter present
    // with IsEnabled false.
    return LoyaltyMeter{meter->IsEnabled(), meter->IsLaunched(), meter->IsPermanentlyClosed(), meter->ActiveLevel()};
}

void RunEndServices::CallLaunchMisplay() {
    if (LaunchMisplay) {
        LaunchMisplay();
        return;
    }
    // Does nothing when the meter is absent.
    if (MisplayHexIntegration* meter = MisplayHexIntegration::Instance()) meter->LaunchMisplay();
}

void RunEndServices::CallCheckAndShowPromotionPopup() {
    // No service stands behind this one: until a hook is installed, the call has no effect.
    if (CheckAndShowPromotionPopup) CheckAndShowPromotionPopup();
}

void RunEndServices::CallShowReviewScreen() {
    if (ShowReviewScreen) {
        ShowReviewScreen();
        return;
    }
    engine::Log::Info("[RunEnd] ShowReviewScreen: no rate-us screen installed");
}

void RunEndServices::CallShare(const std::string& text, std::function<void(bool done)> done) {
    if (Share) {
        // The link is read at the moment of sharing, so a change to ShareLink applies from the
        // next share, on the hook path and the real one alike.
        Share(text, ShareLink, std::move(done));
        return;
    }
    engine::Share::ShareText(text, ShareLink, std::move(done));
}

// The step may run before this returns, when ads are removed, or later, when the ad closes.
// Callers should do nothing afterwards that depends on which it was, and whatever the step
// captures must live until then. Both questions go through the Call functions, so installed hooks
// apply here too.
void RunEndServices::AfterInterstitial(std::function<void()> then) {
    if (CallIsDisableAds()) {
        if (then) then();
        return;
    }
    CallShowInterstitialAd(std::move(then));
}
