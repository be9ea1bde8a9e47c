#pragma once

#include "engine/core/HookSlot.h"
#include "sdk/ads/AdMediationSdk.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace sdk {

// Ads for one player on one machine: every load succeeds after a short delay
// of real time (settings/ads.json "LocalLoadDelaySeconds", default 1), a shown
// ad reports displayed and revenue at once and closes when the presenter says
// so. The full-screen test ad is drawn by whoever installs Presenter; without
// one the ad closes (with its reward) after "LocalAutoCloseSeconds" (default 1).
// One full-screen ad shows at a time: a second show fails to display. The
// banner strip is drawn by whoever installs BannerPresenter, told each time a
// banner starts or stops being visible.
class LocalAdMediation final : public AdMediationSdk, public std::enable_shared_from_this<LocalAdMediation> {
public:
    struct Presentation {
        AdFormat Format;
        std::string Unit;
    };
    // Called when an ad shows; `close(rewarded)` ends it (once).
    using PresenterHook = std::function<void(const Presentation&, std::function<void(bool rewarded)> close)>;

    LocalAdMediation();

    engine::HookSlot<void(const Presentation&, std::function<void(bool rewarded)> close)> Presenter{
        "LocalAdMediation::Presenter", "shop"};
    engine::HookSlot<void(bool shown)> BannerPresenter{"LocalAdMediation::BannerPresenter", "shop"};

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }

    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override {}
    void StopBannerAutoRefresh(const std::string& unit) override {}
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void LoadBanner(const std::string& unit) override { Load(AdFormat::Banner, unit); }
    BannerLayout GetBannerLayout(const std::string& unit) const override;
    bool IsBannerVisible(const std::string& unit) const { return visibleBanners.count(unit) > 0; }
    bool IsShowingFullScreenAd() const { return showing; }

    void LoadAppOpenAd(const std::string& unit) override { Load(AdFormat::AppOpen, unit); }
    bool IsAppOpenAdReady(const std::string& unit) const override { return IsReady(AdFormat::AppOpen, unit); }
    void ShowAppOpenAd(const std::string& unit) override { Show(AdFormat::AppOpen, unit); }
    void LoadInterstitial(const std::string& unit) override { Load(AdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(AdFormat::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) override { Show(AdFormat::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) override { Load(AdFormat::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(AdFormat::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit) override { Show(AdFormat::Rewarded, unit); }

    void SetLocalExtraParameter(AdFormat format, const std::string& unit, const std::string& key,
                                const std::string& value) override {}
    void ShowMediationDebugger() override;
    float ScreenDensity() const override { return 1.f; }
    std::string CountryCode() const override { return countryCode; }

private:
    void Load(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    void Show(AdFormat format, const std::string& unit);
    void Close(AdFormat format, const std::string& unit, bool rewarded);
    AdInfo InfoOf(AdFormat format, const std::string& unit) const;
    void BannersChanged(bool wasShown);

    std::string sdkKey;
    bool initialized = false;
    double loadDelaySeconds = 1;
    double autoCloseSeconds = 1;
    double revenue = 0;
    std::string countryCode;
    std::set<std::pair<AdFormat, std::string>> ready;
    std::set<std::string> visibleBanners;
    bool showing = false;
};

} // namespace sdk
