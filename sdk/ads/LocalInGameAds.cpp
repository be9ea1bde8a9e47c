/*
 * Hands out in-game ads after a timer and reports their first show. The delayed callbacks capture
 * copies of the value and callbacks instead of this object, so a pending load still completes
 * after the object is gone.
 */
#include "sdk/ads/LocalInGameAds.h"

#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

namespace sdk {

LocalInGameAds::LocalInGameAds() {
    auto settings = SdkSettings::Load("ads");
    loadDelaySeconds = SdkSettings::Number(settings, "LocalLoadDelaySeconds", 1);
    valueMicros = static_cast<int64_t>(SdkSettings::Number(settings, "LocalInGameAdValueMicros", 0));
    // An empty setting keeps the default currency from the header.
    if (auto text = SdkSettings::Text(settings, "LocalCurrency"); !text.empty()) currency = text;
}

void LocalInGameAds::Initialize(std::function<void()> onComplete) {
    if (onComplete) SdkScheduler::Soon(std::move(onComplete));
}

void LocalInGameAds::InitializeInGameAds(std::function<void()> onComplete) {
    if (onComplete) SdkScheduler::Soon(std::move(onComplete));
}

void LocalInGameAds::LoadAd(const std::string& adUnit, AspectRatio, DisplayType, bool, LoadCallbacks callbacks) {
    if (adUnit.empty()) {
        if (callbacks.OnFailed) SdkScheduler::Soon([callbacks] { callbacks.OnFailed("No ad unit id"); });
        return;
    }
    AdValue value{valueMicros, currency};
    SdkScheduler::After(loadDelaySeconds, [callbacks, adUnit, value] {
        auto ad = std::make_shared<InGameAd>(adUnit);
        // The ad stores OnShown, so a strong pointer captured there would form a cycle and the ad
        // would not be freed.
        std::weak_ptr<InGameAd> weakAd = ad;
        ad->OnShown = [callbacks, value, weakAd] {
            auto shown = weakAd.lock();
            // Relies on ShowCount already being 1 when OnShown runs for the first show; at 2 or
            // more neither the impression nor the payment is reported again.
            if (!shown || shown->ShowCount != 1) return;
            if (callbacks.OnImpression) callbacks.OnImpression();
            if (callbacks.OnPaid) callbacks.OnPaid(value);
        };
        if (callbacks.OnLoaded) callbacks.OnLoaded(ad);
    });
}

} // namespace sdk
