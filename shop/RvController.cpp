/*
 * Keeps several rewarded ad units loaded and shows the ready one that earns most. Initialize
 * builds the wrapper list, subscribes to the mediation SDK's events and arms the staggered first
 * loads; Update then counts the delays down and sends the requests. The SDK's answers set
 * readiness, revenue and the next delay on the wrapper found by unit id, and each load re-sorts
 * the list, so ShowTopRevenueAd can take the first ready entry. Awake must run before Initialize,
 * which copies the units it read.
 */
#include "shop/RvController.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "foundation/time/DeviceClock.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "services/AdjustManager.h"
#include "services/AdjustTokens.h"
#include "services/AnalyticController.h"
#include "services/FirebaseManager.h"
#include "shop/AppLovinManager.h"

#include <algorithm>

namespace Darvost::Services {
namespace {
sdk::AdMediationSdk& Sdk() { return sdk::SdkRegistry::AdMediation(); }

// How a unit loads, chosen by its place in the list when Preload runs; the wrapper keeps these
// values when sorting later moves it.
struct PositionRule {
    float FirstLoadDelay;
    int MaxReloadAttempts;
    float ReloadDelay;
    bool IsDelayConstant;
};
// The first two units are never dropped and wait longer after each failure, up to 64 seconds. The
// third waits a constant 30 seconds and is dropped at its third failure in a row; later positions
// share its rule.
constexpr PositionRule Rules[] = {{0, -1, 64, false}, {10, -1, 64, false}, {30, 3, 30, true}};
const PositionRule& RuleAt(size_t position) { return Rules[std::min<size_t>(position, 2)]; }
} // namespace

// Grows by 2 seconds per failure in a row: 2 after the first, 4 after the second and, with a
// ReloadDelay of 64, no more from the 32nd on. OnLoadFailed counts the failure before asking.
float RvController::AdUnitWrapper::GetIncreasingTimeBeforeReloadAgain() const {
    return std::min(2.f * static_cast<float>(ReloadAfterFailAttempts), ReloadDelay);
}

void RvController::Awake() {
    if (AndroidAdUnits.empty()) {
        auto settings = sdk::SdkSettings::Load("ads");
        if (auto it = settings.find("RewardedWaterfallUnits"); it != settings.end() && it->is_array())
            for (const auto& unit : *it)
                if (unit.is_string()) AndroidAdUnits.push_back(unit.get<std::string>());
    }
}

void RvController::OnDestroy() {
    for (auto& unsubscribe : unsubscribers) unsubscribe();
    unsubscribers.clear();
}

const std::vector<RvController::AdUnitWrapper>& RvController::Units() const {
    static const std::vector<AdUnitWrapper> none;
    return _adUnitsList ? *_adUnitsList : none;
}

// Replaces a list given earlier to SetAdUnits. Call it once per component, since each call adds
// another set of subscriptions.
void RvController::Initialize() {
    AdUnits = AndroidAdUnits;
    BuildList(AdUnits);
    auto& events = Sdk().Rewarded;
    engine::Weak<RvController> self = this;
    auto subscribe = [this](auto& event, auto handler) {
        auto id = event.Add(std::move(handler));
        unsubscribers.push_back([&event, id] { event.Remove(id); });
    };
    subscribe(events.OnAdLoaded, [self](const std::string& unit, const sdk::AdMediationSdk::AdInfo& info) {
        if (auto* c = self.Get()) c->OnLoaded(unit, info);
    });
    subscribe(events.OnAdHidden, [self](const std::string& unit, const auto&) {
        auto* c = self.Get();
        if (c == nullptr) return;
        c->ReloadAfterClose(unit);
        // Moved out and cleared before the call, so it runs once and a callback it installs for
        // the next ad is kept.
        auto hidden = std::move(OnRewardAdHidden);
        OnRewardAdHidden = nullptr;
        if (hidden) hidden();
        AppLovinManager::AllowAppOpenAd(true);
    });
    subscribe(events.OnAdDisplayFailed,
              [self](const std::string& unit, const sdk::AdMediationSdk::ErrorInfo& error, const auto&) {
                  auto* c = self.Get();
                  if (c == nullptr) return;
                  engine::Log::Error("[RvController] OnRewardedAdFailedToDisplay: " + error.Message);
                  c->ReloadAfterClose(unit);
                  auto failed = std::move(OnRewardedAdShowFailed);
                  OnRewardedAdShowFailed = nullptr;
                  if (failed) failed();
                  AppLovinManager::AllowAppOpenAd(true);
              });
    subscribe(events.OnAdLoadFailed, [self](const std::string& unit, const sdk::AdMediationSdk::ErrorInfo& error) {
        if (auto* c = self.Get()) c->OnLoadFailed(unit, error);
    });
    subscribe(events.OnAdReceivedReward, [self](const std::string&, const auto&, const auto&) {
        if (auto* c = self.Get()) c->OnRewardReceived();
    });
    subscribe(events.OnAdRevenuePaid,
              [](const std::string&, const sdk::AdMediationSdk::AdInfo& info) { LogAdRevenue(info); });
    Preload();
}

// Starts over: the old wrappers go with their ad data, failure counts and pending delays, while
// the event subscriptions stay.
void RvController::SetAdUnits(const std::vector<std::string>& adUnits) {
    AdUnits = adUnits;
    BuildList(AdUnits);
    Preload();
}

void RvController::BuildList(const std::vector<std::string>& units) {
    std::vector<AdUnitWrapper> list;
    for (const auto& unit : units) {
        AdUnitWrapper wrapper;
        wrapper.AdUnitId = unit;
        list.push_back(std::move(wrapper));
    }
    _adUnitsList = std::move(list);
}

void RvController::Preload() {
    if (!_adUnitsList) return;
    float previous = 0;
    for (size_t i = 0; i < _adUnitsList->size(); ++i) {
        AdUnitWrapper& wrapper = (*_adUnitsList)[i];
        const PositionRule& rule = RuleAt(i);
        // Delays add up down the list: the first four units start at 0, 10, 40 and 70 seconds, so
        // their first requests are spread out.
        wrapper.TimeBeforeLoad = rule.FirstLoadDelay + (i == 0 ? 0 : previous);
        previous = wrapper.TimeBeforeLoad;
        wrapper.MaxReloadAttempts = rule.MaxReloadAttempts;
        wrapper.ReloadDelay = rule.ReloadDelay;
        wrapper.IsDelayConstant = rule.IsDelayConstant;
    }
}

void RvController::Update() {
    if (!_adUnitsList) return;
    const float step = GetRuntime().Time().UnscaledDeltaTime();
    for (auto& wrapper : *_adUnitsList) {
        if (wrapper.TimeBeforeLoad < 0) continue;
        wrapper.TimeBeforeLoad -= step;
        if (wrapper.TimeBeforeLoad > 0) continue;
        // Cleared before the request, so a retry delay set by its failure is not overwritten.
        wrapper.TimeBeforeLoad = -1;
        Sdk().LoadRewardedAd(wrapper.AdUnitId);
    }
    const float now = GetRuntime().Time().TimeSinceStart();
    if (now >= _nextCheckTime) {
        _nextCheckTime = now + _delayBetweenCheckForReady;
        // Corrects the flags against the SDK between events; IsAnyUnitReady and ShowTopRevenueAd
        // read the flags, which can be one interval old.
        for (auto& wrapper : *_adUnitsList)
            wrapper.IsReady = wrapper.AdInfo.has_value() && Sdk().IsRewardedAdReady(wrapper.AdUnitId);
    }
}

bool RvController::IsAnyUnitReady() const {
    if (!_adUnitsList) return false;
    return std::any_of(_adUnitsList->begin(), _adUnitsList->end(), [](const AdUnitWrapper& w) { return w.IsReady; });
}

double RvController::GetTopRevenue() const {
    if (!_adUnitsList) return 0;
    // The list is sorted by revenue, highest first, so the first ready entry has the top revenue.
    for (const auto& wrapper : *_adUnitsList)
        if (wrapper.IsReady) return wrapper.Revenue();
    return 0;
}

RvController::AdUnitWrapper* RvController::Find(const std::string& unit) {
    if (!_adUnitsList) return nullptr;
    for (auto& wrapper : *_adUnitsList)
        if (wrapper.AdUnitId == unit) return &wrapper;
    return nullptr;
}

// A unit that has not loaded yet counts as 0, and equal units keep their order. Sorting moves the
// wrappers, so a pointer from Find must not be used after it.
void RvController::SortByRevenue() {
    if (!_adUnitsList) return;
    std::stable_sort(_adUnitsList->begin(), _adUnitsList->end(),
                     [](const AdUnitWrapper& a, const AdUnitWrapper& b) { return a.Revenue() > b.Revenue(); });
}

void RvController::OnLoaded(const std::string& unit, const sdk::AdMediationSdk::AdInfo& info) {
    if (AdUnitWrapper* wrapper = Find(unit)) {
        wrapper->AdInfo = info;
        wrapper->IsReady = true;
        wrapper->ReloadAfterFailAttempts = 0;
    }
    SortByRevenue();
    if (AppLovinManager* manager = AppLovinManager::Instance()) manager->OnRewardedAdLoaded.Invoke();
}

void RvController::OnLoadFailed(const std::string& unit, const sdk::AdMediationSdk::ErrorInfo& error) {
    engine::Log::Error("[RvController] OnRewardedAdLoadFailed: " + error.Message);
    AdUnitWrapper* wrapper = Find(unit);
    if (wrapper == nullptr) {
        SortByRevenue();
        return;
    }
    wrapper->IsReady = false;
    ++wrapper->ReloadAfterFailAttempts;
    // With a limit of 3, failures 1 and 2 schedule a retry and the third erases the unit. The
    // erase invalidates `wrapper`, hence the return.
    if (wrapper->MaxReloadAttempts >= 0 && wrapper->ReloadAfterFailAttempts >= wrapper->MaxReloadAttempts) {
        _adUnitsList->erase(_adUnitsList->begin() + (wrapper - _adUnitsList->data()));
        return;
    }
    wrapper->TimeBeforeLoad = wrapper->IsDelayConstant ? wrapper->GetConstantTimeBeforeReloadAgain()
                                                       : wrapper->GetIncreasingTimeBeforeReloadAgain();
}

// Requests the next ad without a delay. The old AdInfo stays, so the unit is still sorted by its
// last revenue until a new ad loads.
void RvController::ReloadAfterClose(const std::string& unit) {
    AdUnitWrapper* wrapper = Find(unit);
    if (wrapper == nullptr) {
        SortByRevenue();
        return;
    }
    wrapper->IsReady = false;
    Sdk().LoadRewardedAd(unit);
}

void RvController::OnRewardReceived() {
    AppLovinManager::lastInterstitialShownTime = DeviceClock::LocalNow();
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnRewardedAdShown();
    AdjustManager::LogEvent(AdjustTokens::RewardedReward());
    auto succeeded = std::move(OnRewardedAdSucceeded);
    OnRewardedAdSucceeded = nullptr;
    if (succeeded) succeeded();
}

// True means only that a show was requested; the reward arrives later through OnRewardReceived.
// With no unit ready the callback is dropped uncalled.
bool RvController::ShowTopRevenueAd(std::function<void()> onSucceeded) {
    OnRewardedAdSucceeded = std::move(onSucceeded);
    if (_adUnitsList)
        for (auto& wrapper : *_adUnitsList) {
            if (!wrapper.IsReady) continue;
            wrapper.IsReady = false;
            // App-open ads stay off until this ad is hidden or fails to display; those handlers
            // allow them again.
            AppLovinManager::AllowAppOpenAd(false);
            Sdk().ShowRewardedAd(wrapper.AdUnitId);
            return true;
        }
    // Nothing shows, so no later reward may answer this caller.
    OnRewardedAdSucceeded = nullptr;
    AppLovinManager::AllowAppOpenAd(true);
    return false;
}

void RvController::LogAdRevenue(const sdk::AdMediationSdk::AdInfo& adInfo) {
    AdjustManager::LogAdRevenue(adInfo);
    FirebaseManager::LogAdRevenue(adInfo);
}

} // namespace Darvost::Services
