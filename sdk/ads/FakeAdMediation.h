/*
 * Stands in for the mediation SDK without any network. Calls that act leave an entry in Calls,
 * while the queries answer from public fields or the ready set and leave none. A typical test lets
 * the game load, calls SimulateLoaded, lets the game show, then calls SimulateHidden. Full-screen
 * formats go through the shared Show, but banner calls are only recorded and need their notices
 * simulated.
 */
#pragma once

#include "sdk/ads/AdMediationSdk.h"
#include "sdk/core/CallRecorder.h"

#include <set>
#include <string>
#include <utility>

namespace sdk {

// Records every call by its method name with {unit} (and {key, value} for extra
// parameters). Loads get no answer: a test answers with the Simulate helpers,
// which also keep the readiness the Is...Ready queries report. A show of a
// ready ad reports displayed at once; the test then simulates the close.
class FakeAdMediation final : public AdMediationSdk {
public:
    void SetSdkKey(const std::string& key) override { Calls.Record("SetSdkKey", {{"key", key}}); }
    void InitializeSdk() override { Calls.Record("InitializeSdk"); }
    bool IsInitialized() const override { return Initialized; }

    void CreateBanner(const std::string& unit, BannerPosition) override { Record("CreateBanner", unit); }
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override;
    void StopBannerAutoRefresh(const std::string& unit) override { Record("StopBannerAutoRefresh", unit); }
    void ShowBanner(const std::string& unit) override { Record("ShowBanner", unit); }
    void HideBanner(const std::string& unit) override { Record("HideBanner", unit); }
    void LoadBanner(const std::string& unit) override { Record("LoadBanner", unit); }
    // The same layout answers for every unit, so a test with several banners must change it
    // between queries.
    BannerLayout GetBannerLayout(const std::string& unit) const override { return Layout; }

    // Only records: a unit that was ready before stays ready until a show or a simulated failure.
    void LoadAppOpenAd(const std::string& unit) override { Record("LoadAppOpenAd", unit); }
    bool IsAppOpenAdReady(const std::string& unit) const override { return IsReady(AdFormat::AppOpen, unit); }
    // The method name is passed along so that the shared Show can record it.
    void ShowAppOpenAd(const std::string& unit) override { Show(AdFormat::AppOpen, "ShowAppOpenAd", unit); }
    void LoadInterstitial(const std::string& unit) override { Record("LoadInterstitial", unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(AdFormat::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) override { Show(AdFormat::Interstitial, "ShowInterstitial", unit); }
    void LoadRewardedAd(const std::string& unit) override { Record("LoadRewardedAd", unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(AdFormat::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit) override { Show(AdFormat::Rewarded, "ShowRewardedAd", unit); }

    void SetLocalExtraParameter(AdFormat format, const std::string& unit, const std::string& key,
                                const std::string& value) override;
    void ShowMediationDebugger() override { Calls.Record("ShowMediationDebugger"); }
    float ScreenDensity() const override { return Density; }
    std::string CountryCode() const override { return Country; }

    // Answers: set readiness and raise the notices.
    void SetReady(AdFormat format, const std::string& unit, bool isReady);
    void SimulateInitialized();
    // The revenue goes into this notice only; a later SimulateHidden for the same unit reports 0.
    void SimulateLoaded(AdFormat format, const std::string& unit, double revenue = 0);
    // The error code is fixed at -1; only the message can be chosen.
    void SimulateLoadFailed(AdFormat format, const std::string& unit, const std::string& message = "no fill");
    void SimulateHidden(AdFormat format, const std::string& unit);
    // Does not change readiness. Since showing a ready ad reports displayed at once, leave the
    // unit unready to test a failure alone: the show is then only recorded, and this call gives
    // the answer.
    void SimulateDisplayFailed(AdFormat format, const std::string& unit, const std::string& message = "display failed");
    void SimulateReward(const std::string& unit);
    void SimulateRevenuePaid(AdFormat format, const std::string& unit, double revenue);
    static AdInfo Info(const std::string& unit, double revenue = 0);

    // Can be set directly to start a test already initialised, without the notice.
    bool Initialized = false;
    float Density = 1;
    // Empty by default, which the interface defines as an unknown country.
    std::string Country;
    BannerLayout Layout;
    CallRecorder Calls;

private:
    void Record(const char* name, const std::string& unit) { Calls.Record(name, {{"unit", unit}}); }
    bool IsReady(AdFormat format, const std::string& unit) const { return ready.count({format, unit}) > 0; }
    void Show(AdFormat format, const char* name, const std::string& unit);

    // Keyed by format and unit together, so the same id under two formats is kept apart. Being a
    // set, it holds no count: two simulated loads followed by one show leave the unit unready.
    std::set<std::pair<AdFormat, std::string>> ready;
};

} // namespace sdk
