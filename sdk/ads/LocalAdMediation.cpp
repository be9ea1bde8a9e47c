/*
 * Simulates ad mediation with timers in place of an ad network. A load puts a format and unit pair
 * into the ready set after a delay; a full-screen show takes the pair out, raises the displayed
 * and revenue events, and hands a close callback to the presenter or to a timer. That callback
 * leads to the reward and hidden events. Scheduled work holds weak pointers, so the object must be
 * owned by a shared_ptr, and answers due after its destruction are dropped.
 */
#include "sdk/ads/LocalAdMediation.h"

#include "engine/core/Log.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

namespace sdk {
namespace {
const char* FormatText(AdMediationSdk::AdFormat format) {
    switch (format) {
    case AdMediationSdk::AdFormat::AppOpen: return "APPOPEN";
    case AdMediationSdk::AdFormat::Banner: return "BANNER";
    case AdMediationSdk::AdFormat::Interstitial: return "INTER";
    case AdMediationSdk::AdFormat::Rewarded: break;
    }
    return "REWARDED";
}
} // namespace

LocalAdMediation::LocalAdMediation() {
    auto settings = SdkSettings::Load("ads");
    loadDelaySeconds = SdkSettings::Number(settings, "LocalLoadDelaySeconds", 1);
    autoCloseSeconds = SdkSettings::Number(settings, "LocalAutoCloseSeconds", 1);
    revenue = SdkSettings::Number(settings, "LocalRevenue", 0);
    countryCode = SdkSettings::Text(settings, "LocalCountryCode");
}

void LocalAdMediation::InitializeSdk() {
    if (sdkKey.empty()) {
        engine::Log::Warning("[LocalAdMediation] InitializeSdk: no SDK key is set, ads stay off");
        return;
    }
    std::weak_ptr<LocalAdMediation> self = weak_from_this();
    SdkScheduler::Soon([self] {
        auto sdk = self.lock();
        // Two InitializeSdk calls in a row queue two answers; this test lets the first one alone
        // raise the event.
        if (!sdk || sdk->initialized) return;
        sdk->initialized = true;
        sdk->OnSdkInitialized.Invoke();
    });
}

void LocalAdMediation::CreateBanner(const std::string& unit, BannerPosition) { Load(AdFormat::Banner, unit); }

void LocalAdMediation::ShowBanner(const std::string& unit) {
    const bool wasShown = !visibleBanners.empty();
    // An empty unit is not stored, so the before and after states match and the presenter hears
    // nothing.
    if (!unit.empty()) visibleBanners.insert(unit);
    BannersChanged(wasShown);
}

void LocalAdMediation::HideBanner(const std::string& unit) {
    const bool wasShown = !visibleBanners.empty();
    visibleBanners.erase(unit);
    BannersChanged(wasShown);
}

void LocalAdMediation::BannersChanged(bool wasShown) {
    const bool shown = !visibleBanners.empty();
    // Reports changes of the whole strip, not of single banners: showing a second banner goes from
    // true to true and stays silent, while hiding the last goes from true to false and calls the
    // presenter with false.
    if (shown != wasShown && BannerPresenter) BannerPresenter(shown);
}

AdMediationSdk::BannerLayout LocalAdMediation::GetBannerLayout(const std::string&) const {
    // The strip is drawn over the game's own bottom edge; the layout reports no height.
    return {};
}

void LocalAdMediation::ShowMediationDebugger() { engine::Log::Info("[LocalAdMediation] ShowMediationDebugger"); }

AdMediationSdk::AdInfo LocalAdMediation::InfoOf(AdFormat format, const std::string& unit) const {
    return {unit, FormatText(format), "Local", "", revenue};
}

void LocalAdMediation::Load(AdFormat format, const std::string& unit) {
    std::weak_ptr<LocalAdMediation> self = weak_from_this();
    if (unit.empty()) {
        // Failure is scheduled too, so callers get both outcomes after Load has returned.
        SdkScheduler::Soon([self, format, unit] {
            if (auto sdk = self.lock()) sdk->EventsOf(format).OnAdLoadFailed.Invoke(unit, {-1, "No ad unit id"});
        });
        return;
    }
    SdkScheduler::After(loadDelaySeconds, [self, format, unit] {
        auto sdk = self.lock();
        if (!sdk) return;
        // The pair goes in before the event, so an OnAdLoaded handler can show the ad at once.
        // Loading a unit twice raises two events but leaves one entry, good for one show.
        sdk->ready.insert({format, unit});
        sdk->EventsOf(format).OnAdLoaded.Invoke(unit, sdk->InfoOf(format, unit));
    });
}

bool LocalAdMediation::IsReady(AdFormat format, const std::string& unit) const {
    return ready.count({format, unit}) > 0;
}

void LocalAdMediation::Show(AdFormat format, const std::string& unit) {
    FormatEvents& events = EventsOf(format);
    const AdInfo info = InfoOf(format, unit);
    if (!IsReady(format, unit)) {
        events.OnAdDisplayFailed.Invoke(unit, {-23, "Ad is not ready"}, info);
        return;
    }
    // Tested after readiness, and before the erase below: an ad refused with -24 stays ready for a
    // later show.
    if (showing) {
        events.OnAdDisplayFailed.Invoke(unit, {-24, "Another ad is showing"}, info);
        return;
    }
    ready.erase({format, unit});
    // Set before the events, so a handler that shows another ready ad gets -24.
    showing = true;
    events.OnAdDisplayed.Invoke(unit, info);
    events.OnAdRevenuePaid.Invoke(unit, info);
    std::weak_ptr<LocalAdMediation> self = weak_from_this();
    // Copies of the callback share this flag, so a second close through another copy does nothing.
    auto closed = std::make_shared<bool>(false);
    auto close = [self, format, unit, closed](bool rewarded) {
        if (*closed) return;
        *closed = true;
        if (auto sdk = self.lock()) {
            // Cleared before Close, so an OnAdHidden handler may show the next ad directly.
            sdk->showing = false;
            sdk->Close(format, unit, rewarded);
        }
    };
    if (Presenter) {
        Presenter({format, unit}, close);
        return;
    }
    SdkScheduler::After(autoCloseSeconds, [close] { close(true); });
}

void LocalAdMediation::Close(AdFormat format, const std::string& unit, bool rewarded) {
    FormatEvents& events = EventsOf(format);
    const AdInfo info = InfoOf(format, unit);
    // The reward comes before the hidden event; a rewarded value of true has no effect for other
    // formats.
    if (format == AdFormat::Rewarded && rewarded) events.OnAdReceivedReward.Invoke(unit, {"reward", 1}, info);
    events.OnAdHidden.Invoke(unit, info);
}

} // namespace sdk
