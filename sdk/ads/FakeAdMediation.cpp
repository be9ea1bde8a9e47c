/*
 * Plays the ad network's part in a test. Game calls are recorded, and the Simulate helpers raise
 * the notices the real SDK would send. The set of ready units links the two: a simulated load
 * fills it, and Show empties it again.
 */
#include "sdk/ads/FakeAdMediation.h"

namespace sdk {

void FakeAdMediation::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    Calls.Record("SetBannerBackgroundColor", {{"unit", unit}, {"rgba", {color.r, color.g, color.b, color.a}}});
}

void FakeAdMediation::SetLocalExtraParameter(AdFormat format, const std::string& unit, const std::string& key,
                                             const std::string& value) {
    // The format is recorded as its number, so Interstitial appears as 2.
    Calls.Record("SetLocalExtraParameter",
                 {{"format", static_cast<int>(format)}, {"unit", unit}, {"key", key}, {"value", value}});
}

AdMediationSdk::AdInfo FakeAdMediation::Info(const std::string& unit, double revenue) {
    // Filled by position in AdInfo's field order: the format and placement texts stay empty, and a
    // field added in the middle would shift the values.
    return {unit, "", "FakeNetwork", "", revenue};
}

void FakeAdMediation::SetReady(AdFormat format, const std::string& unit, bool isReady) {
    if (isReady) ready.insert({format, unit});
    else ready.erase({format, unit});
}

void FakeAdMediation::SimulateInitialized() {
    // The flag is set before the notice, so a listener asking IsInitialized already gets true.
    Initialized = true;
    OnSdkInitialized.Invoke();
}

void FakeAdMediation::SimulateLoaded(AdFormat format, const std::string& unit, double revenue) {
    // Readiness comes before the notice, so a listener that shows the ad from within OnAdLoaded
    // finds it ready.
    SetReady(format, unit, true);
    EventsOf(format).OnAdLoaded.Invoke(unit, Info(unit, revenue));
}

void FakeAdMediation::SimulateLoadFailed(AdFormat format, const std::string& unit, const std::string& message) {
    SetReady(format, unit, false);
    EventsOf(format).OnAdLoadFailed.Invoke(unit, {-1, message});
}

void FakeAdMediation::SimulateHidden(AdFormat format, const std::string& unit) {
    EventsOf(format).OnAdHidden.Invoke(unit, Info(unit));
}

void FakeAdMediation::SimulateDisplayFailed(AdFormat format, const std::string& unit, const std::string& message) {
    EventsOf(format).OnAdDisplayFailed.Invoke(unit, {-1, message}, Info(unit));
}

void FakeAdMediation::SimulateReward(const std::string& unit) {
    Rewarded.OnAdReceivedReward.Invoke(unit, {"reward", 1}, Info(unit));
}

void FakeAdMediation::SimulateRevenuePaid(AdFormat format, const std::string& unit, double revenue) {
    EventsOf(format).OnAdRevenuePaid.Invoke(unit, Info(unit, revenue));
}

void FakeAdMediation::Show(AdFormat format, const char* name, const std::string& unit) {
    Record(name, unit);
    // A show without a ready ad is recorded but raises no notice, not even a display failure.
    if (!IsReady(format, unit)) return;
    // The ad is spent before listeners run, so a load they answer at once is not erased
    // afterwards.
    ready.erase({format, unit});
    EventsOf(format).OnAdDisplayed.Invoke(unit, Info(unit));
}

} // namespace sdk
