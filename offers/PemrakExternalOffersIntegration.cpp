/*
 * Runs the game side of the external-offers package: it waits for the player's identity, starts
 * the package, moves the offer widgets between scenes, asks for the popup and turns reward grants
 * into items. Initialize leads to StartPackage, and popup requests and reward acknowledgements go
 * out only when packageStarted is set. Scene events drive the widgets and the popup: the start of
 * a load notes the scene being left, and its end uses that note. New grants go into the player
 * record, then a save, then the acknowledgement, with stored claim ids telling a repeat from a new
 * grant.
 */
#include "offers/PemrakExternalOffersIntegration.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/services/UrlOpener.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/RemoteNumbers.h"
#include "offers/IdentityIdsHelper.h"
#include "sdk/ads/AdMediationSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "services/AdjustManager.h"
#include "services/AnalyticsManager.h"
#include "services/PlayerRecordOperations.h"
#include "services/UserProperty.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"
#include "shell/widgets/PnlWigetsContainer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

using Darvost::Services::AppLovinManager;
using Pemrak::ExternalOffers::OfferRewardGrant;

PemrakExternalOffersIntegration::Package PemrakExternalOffersIntegration::PackageHooks;

namespace {
constexpr const char* Tag = "[PemrakExternalOffersIntegration]";

// The part after the last slash: "Scenes/Main" gives "Main", and a name without a slash comes back
// whole.
std::string ShortName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Contains(std::string_view text, const std::string& part) { return text.find(part) != std::string_view::npos; }

// Only a missing attribution becomes "unknown"; one that is present but has an empty field passes
// that empty text on.
std::string OrUnknown(const std::optional<sdk::AdjustSdk::Attribution>& attribution, bool campaign) {
    if (!attribution) return "unknown";
    return campaign ? attribution->Campaign : attribution->Network;
}
} // namespace

void PemrakExternalOffersIntegration::Awake() {
    SingletonComponent<PemrakExternalOffersIntegration>::Awake();
    // Only the registered instance is kept, and only when it is a root object; as a child, its
    // lifetime across loads is left to its parent.
    if (Instance() == this && GetGameObject().Parent() == nullptr) GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
}

void PemrakExternalOffersIntegration::Start() {
    // The starting point for TryShowOfferPopup, so that it reports only a level reached after this
    // moment, not one already in the record.
    _lastLevelCompleted = TilvaroUserData::Instance().SecuredData.JourneyLevel;
    // The scene callbacks hold a weak reference and do nothing once the component is gone;
    // OnDestroy removes them by the two stored ids.
    engine::Weak<PemrakExternalOffersIntegration> self = this;
    auto& scenes = GetRuntime().Scenes();
    loadStartedId = scenes.LoadStarted.Add([self](const std::string& path) {
        if (auto* integration = self.Get()) integration->OnSceneStartLoading(path);
    });
    sceneLoadedId = scenes.SceneLoaded.Add([self](const std::string& path) {
        if (auto* integration = self.Get()) integration->OnSceneLoaded(path);
    });
}

void PemrakExternalOffersIntegration::OnDestroy() {
    auto& scenes = GetRuntime().Scenes();
    scenes.LoadStarted.Remove(loadStartedId);
    scenes.SceneLoaded.Remove(sceneLoadedId);
    SingletonComponent<PemrakExternalOffersIntegration>::OnDestroy();
}

// Polls every 0.1 s until AdjustManager exists and the identity is ready, or the budget is used
// up. When time runs out with both objects present, StartPackage is still tried and decides by the
// Adid. The task completes in either case, so its completion does not mean that the package
// started.
engine::Task<engine::Unit> PemrakExternalOffersIntegration::Initialize() {
    engine::TaskSource<engine::Unit> done;
    auto budget = std::make_shared<double>(InitializeBudgetSeconds);
    engine::Weak<PemrakExternalOffersIntegration> self = this;
    // Shared because the check is built before its schedule exists, yet has to cancel that
    // schedule from inside. The budget is shared too, so the direct call and the scheduled copy
    // count down the same value.
    auto handle = std::make_shared<engine::ScheduleHandle>();
    auto check = [self, budget, done, handle]() mutable {
        PemrakExternalOffersIntegration* integration = self.Get();
        if (integration == nullptr) {
            handle->Cancel();
            done.TrySetResult({});
            return;
        }
        IdentityIdsHelper* identity = IdentityIdsHelper::Instance();
        const bool waiting = AdjustManager::Instance() == nullptr || identity == nullptr || !identity->IsReady();
        if (waiting && *budget > 0) {
            *budget -= 0.1;
            return;
        }
        handle->Cancel();
        if (AdjustManager::Instance() != nullptr && identity != nullptr) integration->StartPackage();
        done.TrySetResult({});
    };
    // The first check runs at once; if it settles the matter, no timer is created.
    check();
    if (!done.GetTask().IsCompleted())
        *handle = GetRuntime().GetScheduler().Every(0.1, 0.1, check, engine::TimeKind::Unscaled, LifeToken());
    return done.GetTask();
}

// The caller must have made sure that AdjustManager exists, as Initialize does. Without an Adid
// nothing starts, and packageStarted keeps its value.
void PemrakExternalOffersIntegration::StartPackage() {
    IdentityIdsHelper* identity = IdentityIdsHelper::Instance();
    if (identity == nullptr || identity->Adid.empty()) return;
    // The zero point for the fetch time that OnActiveEventsFetched reports.
    startTicks = GetRuntime().Clock().MonotonicTicks();
    const auto& record = TilvaroUserData::Instance();
    Pemrak::ExternalOffers::ExternalOffersInitParams params;
    params.AppToken = AdjustManager::Instance()->AndroidAppToken;
    params.Adid = identity->Adid;
    params.AppId = AppId;
    params.UrlOpener = [](const std::string& url) { engine::UrlOpener::Open(url); };
    params.InstallCountry = sdk::SdkRegistry::AdMediation().CountryCode();
    params.NetworkName = OrUnknown(identity->Attribution, false);
    params.Campaign = OrUnknown(identity->Attribution, true);
    params.AdvertisingId = identity->Gaid;
    // The first-open date is a local midnight; the package takes UTC.
    const DateTime localFirstOpen =
        record.TrackingData.FirstOpenDate > 0 ? DateTime::FromTicks(record.TrackingData.FirstOpenDate) : DeviceClock::LocalNow();
    // Adds the current UTC-minus-local difference. At UTC+2 that is -2 h, so a first open stored
    // as midnight on the 10th becomes 22:00 on the 9th. With no stored date, local now turns into
    // roughly UTC now.
    params.InstallDate = localFirstOpen.Add(DeviceClock::UtcNow() - DeviceClock::LocalNow());
    LastInitParams = params;
    if (!PackageHooks.Start) {
        engine::Log::Warning(std::string(Tag) + " The external-offers package is not available.");
        return;
    }
    packageStarted = PackageHooks.Start(params);
}

// Waits until the active scene is the one the launch loaded, then runs the scene-loaded handling
// by hand. The budget is tested first, so once it is used up the task completes without placing
// the widgets or asking for a popup.
engine::Task<engine::Unit> PemrakExternalOffersIntegration::SetupAfterAppLaunchComplete(const std::string& loadedScene) {
    engine::TaskSource<engine::Unit> done;
    auto budget = std::make_shared<double>(LaunchBudgetSeconds);
    engine::Weak<PemrakExternalOffersIntegration> self = this;
    auto handle = std::make_shared<engine::ScheduleHandle>();
    auto check = [self, budget, done, handle, loadedScene]() mutable {
        PemrakExternalOffersIntegration* integration = self.Get();
        if (integration == nullptr || *budget <= 0) {
            handle->Cancel();
            done.TrySetResult({});
            return;
        }
        const std::string active = integration->GetRuntime().Scenes().ActiveSceneName();
        // The empty test is needed because an empty name is found in any text and would count as a
        // match.
        if (!active.empty() && Contains(loadedScene, ShortName(active))) {
            handle->Cancel();
            integration->OnSceneLoaded(loadedScene);
            done.TrySetResult({});
            return;
        }
        *budget -= 0.1;
    };
    check();
    if (!done.GetTask().IsCompleted())
        *handle = GetRuntime().GetScheduler().Every(0.1, 0.1, check, engine::TimeKind::Unscaled, LifeToken());
    return done.GetTask();
}

// Sends the level only when it differs from the last one seen: going from 12 to 13 passes level
// 13, and a second call at 13 passes an empty map.
void PemrakExternalOffersIntegration::TryShowOfferPopup() {
    const int level = TilvaroUserData::Instance().SecuredData.JourneyLevel;
    std::map<std::string, int> callData;
    if (level != _lastLevelCompleted) {
        _lastLevelCompleted = level;
        callData["level"] = level;
    }
    bool shown = false;
    if (packageStarted && PackageHooks.TryShowOfferPopup) shown = PackageHooks.TryShowOfferPopup(callData);
    engine::Log::Info(std::string(Tag) + " TryShowOfferPopup() → " + (shown ? "shown" : "not shown"));
}

void PemrakExternalOffersIntegration::SendOfferEvent(const std::string& name, const std::string& source,
                                                     const std::string& eventId) {
    AnalyticsManager::LogEvent(name, AnalyticsParameters{{"source", source}, {"event_id", eventId}});
    engine::Log::Info(std::string(Tag) + " Firebase event " + name + ": " + source + "." + eventId);
}

void PemrakExternalOffersIntegration::OnOfferPopupOpened(const std::string& source, const std::string& eventId) {
    SendOfferEvent("external_offer_popup_shown", source, eventId);
}

// The player is about to leave for the link, so app-open ads are held back until the return; the
// flag tells OnApplicationFocus to lift the block.
void PemrakExternalOffersIntegration::OnOfferPopupCtaClicked(const std::string& source, const std::string& eventId) {
    _checkEnableAOA = true;
    AppLovinManager::AllowAppOpenAd(false);
    SendOfferEvent("external_offer_link_tapped", source, eventId);
}

void PemrakExternalOffersIntegration::OnOfferWidgetClicked(const std::string& source, const std::string& eventId) {
    SendOfferEvent("external_offers_widget_tap", source, eventId);
}

void PemrakExternalOffersIntegration::OnActiveEventsFetched() {
    // Measured on the monotonic clock, so a change of the device's date does not distort it. The
    // text keeps two decimals: 1.237 s is sent as "1.24".
    const double seconds = engine::TicksToSeconds(GetRuntime().Clock().MonotonicTicks() - startTicks);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    AnalyticsManager::LogEvent("external_offers_fetch_time", AnalyticsParameters{{"fetch_time_sec", std::string(text)}});
    engine::Log::Info(std::string(Tag) + " Active events fetched in " + text + "s");
}

void PemrakExternalOffersIntegration::OnErrorOccurred(const std::string& key, const std::string& message) {
    AnalyticsManager::LogEvent("offers_error", AnalyticsParameters{{"reason", key}});
    engine::Log::Warning(std::string(Tag) + " Offers error [" + key + "]: " + message);
}

// True only when every claim id is already stored. With ids A and B and only A stored, the grant
// counts as new; a grant without ids can't be recognised and counts as new each time.
bool PemrakExternalOffersIntegration::AlreadyGranted(const OfferRewardGrant& grant) {
    const std::vector<std::string>& granted = TilvaroUserData::Instance().PemrakExternalOffers.GrantedRewardIds;
    if (grant.ClaimIds.empty()) return false;
    for (const std::string& id : grant.ClaimIds)
        if (std::find(granted.begin(), granted.end(), id) == granted.end()) return false;
    return true;
}

// Splits the batch into new grants and repeats. GrantAndConfirm stores claim ids at once, so a
// second grant with the same ids in one batch is already seen as a repeat.
void PemrakExternalOffersIntegration::OnOfferRewardsReceived(const std::vector<OfferRewardGrant>& grants) {
    engine::Log::Info(std::string(Tag) + " Rewards ready to grant: " + std::to_string(grants.size()));
    std::vector<Design::Item> granted;
    std::vector<OfferRewardGrant> toConfirm;
    bool recordChanged = false;
    for (const auto& grant : grants) {
        // Repeats are listed too, since they also need acknowledging. One new grant in the batch
        // makes all of them wait for the save.
        toConfirm.push_back(grant);
        // Granted in an earlier run whose acknowledgement never reached the backend: only acknowledged again.
        if (AlreadyGranted(grant)) {
            engine::Log::Info(std::string(Tag) + " Already granted, acknowledging again: " + grant.RewardId());
            continue;
        }
        auto items = GrantAndConfirm(grant);
        granted.insert(granted.end(), items.begin(), items.end());
        // Set even when no item came out of the grant, because its claim ids were noted and have
        // to be saved.
        recordChanged = true;
    }
    // A reward is acknowledged only once the record that holds it is on disk;
    // a save that fails leaves it eligible at the backend for the next run.
    auto confirm = [toConfirm](bool written) {
        if (!written) {
            engine::Log::Error(std::string(Tag) + " The granted rewards were not saved; they are not acknowledged.");
            return;
        }
        if (!PackageHooks.ConfirmRewardGranted) return;
        for (const auto& grant : toConfirm) PackageHooks.ConfirmRewardGranted(grant);
    };
    if (!recordChanged) {
        if (packageStarted) confirm(true);
        return;
    }
    auto& record = TilvaroUserData::Instance();
    // Has to be read before the next line sets the flag; otherwise the user property below would
    // never be set.
    const bool first = !granted.empty() && !record.PemrakExternalOffers.HasClaimedAnyReward;
    if (!granted.empty()) record.PemrakExternalOffers.HasClaimedAnyReward = true;
    // Copied so that the save callback needs no pointer to this component and works whenever the
    // save reports back.
    const bool started = packageStarted;
    record.Save([confirm, started](bool written) {
        if (started) confirm(written);
    });
    if (first) UserProperty::SetExternalOfferUserRewarded(true);
    if (!granted.empty() && ShowRewards) ShowRewards(granted);
}

// Adds one grant's items to the record in memory and returns them for the rewards screen. Despite
// the name, the acknowledgement is left to OnOfferRewardsReceived, which also does the saving.
std::vector<Design::Item> PemrakExternalOffersIntegration::GrantAndConfirm(const OfferRewardGrant& grant) {
    AnalyticsParameters parameters{{"source", grant.Source}, {"event_id", grant.EventId}};
    std::string errorTypes;
    std::vector<Design::Item> items;
    for (const auto& entry : grant.Items) {
        Design::ItemId id;
        if (Design::ItemIdUtils::TryGetItemId(entry.Type, id)) {
            // Zero and negative amounts grant nothing; huge ones stop at what the record holds.
            const std::optional<int32_t> amount = RemoteNumbers::RewardAmount(entry.Amount, "external offer " + grant.RewardId());
            // A skipped amount is not a configuration error, so its type stays out of the error
            // list.
            if (!amount) continue;
            items.push_back({id, *amount});
            parameters.Set(entry.Type, static_cast<int64_t>(*amount));
            engine::Log::Info(std::string(Tag) + " Granting " + entry.Type + " x" + std::to_string(*amount) +
                              " (reward " + grant.RewardId() + ")");
        } else {
            errorTypes += entry.Type + ",";
            engine::Log::Error(std::string(Tag) + " Can not parse reward item: " + entry.Type);
        }
    }
    // Unknown types are collected and reported in a single event, and the known items are still
    // granted. The list "gem,coin," loses its trailing comma and is sent as "gem,coin".
    if (!errorTypes.empty()) {
        while (!errorTypes.empty() && errorTypes.back() == ',') errorTypes.pop_back();
        AnalyticsManager::LogEvent("offers_error", AnalyticsParameters{{"reason", "reward_config_missing"},
                                                                       {"reward_id", grant.RewardId()},
                                                                       {"error_types", errorTypes}});
    }
    for (const auto& item : items) PlayerRecordOperations::CallAddItem(item, 0);
    // Noted with the items, so both reach the disk in the same save.
    auto& ids = TilvaroUserData::Instance().PemrakExternalOffers.GrantedRewardIds;
    for (const std::string& id : grant.ClaimIds)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    // New ids are added at the back, so trimming the front drops the oldest. Were the limit 3, a
    // list of 5 would lose its first 2.
    if (ids.size() > PemrakExternalOffersUserData::MaxGrantedRewardIds)
        ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(ids.size() - PemrakExternalOffersUserData::MaxGrantedRewardIds));
    AnalyticsManager::LogEvent("external_offer_reward_granted", parameters);
    AnalyticsManager::LogEvent("external_offer_reward_popup_shown",
                               AnalyticsParameters{{"source", grant.Source}, {"event_id", grant.EventId}});
    return items;
}

void PemrakExternalOffersIntegration::OnSceneStartLoading(const std::string&) {
    if (engine::GameObject* widgets = _widgetsRoot.Get()) {
        // The widgets may hang in the container of the scene being left, so they are moved to the
        // popups root and hidden before that scene goes. OnSceneLoaded brings them back.
        widgets->SetParent(_popupsRoot.Get(), true);
        widgets->SetActive(false);
    }
    // At this point the active scene is still the one being left, which is what OnSceneLoaded
    // needs to know.
    _sceneLoadedFrom = ShortName(GetRuntime().Scenes().ActiveSceneName());
}

// Places the widgets and asks for the popup, in the main and level map scenes only. The paths must
// match exactly; any other scene leaves the widgets hidden under the popups root.
void PemrakExternalOffersIntegration::OnSceneLoaded(const std::string& scenePath) {
    if (scenePath != MainScene && scenePath != LevelMapScene) return;
    engine::GameObject* widgets = _widgetsRoot.Get();
    PnlWigetsContainer* container = GetRuntime().FindObjectOfType<PnlWigetsContainer>(engine::Inactive::Include);
    if (widgets != nullptr && container != nullptr && container->WidgetsRoot) {
        widgets->SetParent(container->WidgetsRoot.Get(), false);
        // Its place on the loading screen is no place in the container: it stands at the container's centre.
        widgets->GetTransform().SetAnchoredPosition({0, 0});
        widgets->GetTransform().SetLocalScale({1, 1, 1});
        widgets->SetActive(true);
    }
    // Moving between home and map asks for no popup, while arriving from another scene does. An
    // empty origin, as on the first load, also counts as arriving from elsewhere; without the
    // empty test it would match both paths.
    const bool fromHomeOrMap = !_sceneLoadedFrom.empty() &&
                               (Contains(MainScene, _sceneLoadedFrom) || Contains(LevelMapScene, _sceneLoadedFrom));
    if (!fromHomeOrMap) TryShowOfferPopup();
}

// Acts once for each tapped link: losing focus leaves the flag set, and the next gain clears it.
// App-open ads come back only if the player's ads are not disabled.
void PemrakExternalOffersIntegration::OnApplicationFocus(bool focused) {
    if (!focused || !_checkEnableAOA) return;
    _checkEnableAOA = false;
    AppLovinManager::AllowAppOpenAd(!IAPDataManager::IsDisableAds());
}
