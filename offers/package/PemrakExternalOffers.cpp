/*
 * Runs the offers package behind one process-wide object. Initialize builds optional parts, namely
 * the parsed configuration with its managed flow, the asset service and the core, then posts the
 * core's start to the main thread. Core events return through the two Dispatch methods, which feed
 * the flow and the game's listeners. Popups and widgets are loaded, copied into the scene and
 * bound by task continuations that share Instantiate. A part may be null, so calls test for it
 * first, and continuations check a weak pointer because the object may be gone when they run.
 */
#include "offers/package/PemrakExternalOffers.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tasks/MainThread.h"
#include "offers/package/Assets/AddressableAssetService.h"
#include "offers/package/Assets/GitHubAssetSource.h"
#include "offers/package/Assets/LocalAssetSource.h"
#include "offers/package/Assets/OfferAssetAutoRelease.h"
#include "offers/package/Assets/OfferTemplateBuilder.h"
#include "offers/package/Assets/R2AssetSource.h"
#include "offers/package/Configs/FirebaseRemoteConfigProvider.h"
#include "offers/package/Configs/OffersConfigParser.h"
#include "offers/package/Core/ExternalOffersCore.h"
#include "offers/package/Services/ExternalOffersTransport.h"
#include "offers/package/UI/OfferPopup.h"
#include "offers/package/UI/OfferWidget.h"

#include <stdexcept>

namespace Pemrak::ExternalOffers {

namespace {

std::unique_ptr<PemrakExternalOffers>& Held() {
    // Created on first use. Holding a pointer lets ResetForTests destroy the object and a later
    // Initialize make a new one.
    static std::unique_ptr<PemrakExternalOffers> instance;
    return instance;
}

std::string Prefixed(const std::string& text) { return std::string(PemrakExternalOffers::LogPrefix) + text; }

std::string Lower(std::string text) {
    // Changes only A to Z, so the result doesn't depend on the locale and other bytes pass
    // unchanged.
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return text;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\n\r\f\v");
    // For blank text there is no first position, and substr would throw on npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\n\r\f\v") - first + 1);
}

bool Set(const std::optional<std::string>& value) { return value && !value->empty(); }

// Chooses the asset source from the configuration. The backend name is compared without case or
// outer white space, so " R2 " takes the first branch, while an unknown or absent name takes the
// GitHub one. Null is returned only when asset catalogs are off. A backend without its address
// settings gets the local source instead, so the asset service is still built.
std::shared_ptr<Assets::IRemoteAssetSource> SourceFromSettings(const std::optional<Configs::OffersAssetsSettings>& assets) {
    if (!assets || !assets->UseAssetCatalogs) return nullptr;
    const std::string backend = Lower(Trim(assets->Backend.value_or("")));
    if (backend == "cloudflare" || backend == "cloudflare_r2" || backend == "r2") {
        if (!Set(assets->R2BaseUrl)) return std::make_shared<Assets::LocalAssetSource>();
        return std::make_shared<Assets::R2AssetSource>(*assets->R2BaseUrl, assets->R2BasePath.value_or(""),
                                                       assets->R2CatalogFile);
    }
    if (!Set(assets->GitHubOwner) || !Set(assets->GitHubRepo)) return std::make_shared<Assets::LocalAssetSource>();
    return std::make_shared<Assets::GitHubAssetSource>(*assets->GitHubOwner, *assets->GitHubRepo, assets->GitHubBranch,
                                                       assets->GitHubBasePath.value_or(""), assets->GitHubCatalogFile,
                                                       assets->GitHubToken.value_or(""));
}

// The configuration's addresses with the game's set over them.
std::optional<std::map<std::string, std::string>> Merge(const std::optional<std::map<std::string, std::string>>& config,
                                                        const std::optional<std::map<std::string, std::string>>& game) {
    // If one side is absent or empty the other is returned as it is, so the result can itself be
    // absent or empty.
    if (!config || config->empty()) return game;
    if (!game || game->empty()) return config;
    std::map<std::string, std::string> merged = *config;
    // With configuration {a: 1, b: 2} and game {b: 3, c: 4} the result is {a: 1, b: 3, c: 4}.
    for (const auto& [key, value] : *game) merged[key] = value;
    return merged;
}

} // namespace

// Null before the first Initialize and again after ResetForTests.
PemrakExternalOffers* PemrakExternalOffers::Instance() { return Held().get(); }

void PemrakExternalOffers::ResetForTests() { Held().reset(); }

// Defined here, where the types behind the owned pointers are complete, as unique_ptr needs to
// delete them.
PemrakExternalOffers::~PemrakExternalOffers() = default;

// A repeated call restarts the existing object in place, so references and event subscriptions
// held by the game stay valid. An empty Adid is refused before anything changes. Exceptions
// derived from std::exception during setup are reported by Start and don't leave this call.
PemrakExternalOffers& PemrakExternalOffers::Initialize(const ExternalOffersInitParams& initParams) {
    if (initParams.Adid.empty()) throw std::invalid_argument("Adid must not be empty.");
    if (!Held()) Held().reset(new PemrakExternalOffers());
    Held()->Start(initParams);
    return *Held();
}

// The type identity keeps the arguments out of deduction, so Args comes from the event alone and
// the arguments convert to it. A throwing handler is logged and goes no further, so the steps
// after a Raise still run.
template <class... Args>
void PemrakExternalOffers::Raise(const engine::Event<Args...>& event, std::type_identity_t<Args>... args) {
    if (event.Empty()) return;
    try {
        event.Invoke(args...);
    } catch (const std::exception& e) {
        engine::Log::Error(Prefixed(std::string("Event handler threw: ") + e.what()));
    } catch (...) {
        engine::Log::Error(Prefixed("Event handler threw: unknown exception"));
    }
}

// Logs first, so the error is recorded even without a listener. An exception from the listener is
// only logged, because raising it as another error would call the same listener again.
void PemrakExternalOffers::RaiseError(const std::string& key, const std::string& message) {
    engine::Log::Error(Prefixed("[" + key + "] " + message));
    if (ErrorOccurred.Empty()) return;
    try {
        ErrorOccurred.Invoke(key, message);
    } catch (const std::exception& e) {
        engine::Log::Error(Prefixed(std::string("ErrorOccurred handler threw: ") + e.what()));
    } catch (...) {
        engine::Log::Error(Prefixed("ErrorOccurred handler threw: unknown exception"));
    }
}

void PemrakExternalOffers::Start(const ExternalOffersInitParams& params) {
    // Posted work keeps the number of its own start and gives up when startCount has moved on. If
    // Initialize succeeds twice within one turn, the work of start 1 finds the count at 2 and
    // leaves the field to start 2.
    const uint64_t start = ++startCount;
    // Captures nothing, because the two static loggers it is stored in can outlive this object.
    auto toLog = [](const std::string& text) { engine::Log::Error(Prefixed(text)); };
    Core::ExternalOffersCore::ErrorLogger = toLog;
    Assets::AddressableAssetService::ErrorLogger = toLog;
    std::weak_ptr<PemrakExternalOffers*> weak = self;
    try {
        // False means the configuration stopped the start; it ends here with a log line, and
        // Initialized isn't raised.
        if (!BuildPipeline(params)) return;
    } catch (const std::exception& e) {
        engine::Log::Error(Prefixed(std::string("Initialization setup failed: ") + e.what()));
        const std::string message = e.what();
        // The listeners hear of the failure one turn later, for the reason given below. No start
        // number is compared, so this error is raised even if another start has followed.
        engine::MainThread::Post([weak, message] {
            if (!weak.expired()) (*weak.lock())->RaiseError("initialization_failed", "Initialization setup failed: " + message);
        });
        return;
    }
    // One main-thread turn, so listeners subscribed right after Initialize hear every event of the start.
    const std::string adid = params.Adid;
    engine::MainThread::Post([weak, adid, start] {
        if (!weak.expired()) (*weak.lock())->RunCoreStart(adid, start);
    });
}

bool PemrakExternalOffers::BuildPipeline(const ExternalOffersInitParams& params) {
    // Clears the previous start before building the next, beginning with the core, whose callbacks
    // use the other parts. Later returns and exceptions thus leave no part of the old start in
    // place.
    _core.reset();
    _assets.reset();
    _managedFlow.reset();
    _config.reset();

    std::shared_ptr<Configs::IRemoteConfigProvider> provider = params.RemoteConfigProvider;
    if (!provider) provider = std::make_shared<Configs::FirebaseRemoteConfigProvider>();
    std::optional<Configs::OffersRemoteConfig> parsed = Configs::OffersConfigParser::Parse(
        provider.get(), [](const std::string& text) { engine::Log::Warning(Prefixed(text)); });
    // A missing configuration is not a failure. The flow and _config stay null, the core is still
    // built, and later calls recognize manual mode by the null flow.
    if (!parsed) {
        engine::Log::Warning(Prefixed("Offers remote configs unavailable — running in manual mode (CtaLinks/AssetSource "
                                      "from init params, popups via the low-level API)."));
    } else {
        _config = std::make_shared<const Configs::OffersRemoteConfig>(std::move(*parsed));
        // The flow is built before the checks that may stop the start. A disabled package
        // therefore has a flow but neither core nor assets, and managed calls reach the flow
        // without the manual mode warning.
        _managedFlow = std::make_unique<Flow::ManagedOffersFlow>(*this, _config);
        if (!_config->IsEnabled) {
            engine::Log::Info(Prefixed("External Offers disabled by remote config (is_enabled=false)."));
            return false;
        }
        // An empty pattern passes and the core is still built; only a pattern that lists sources
        // but keeps none for the session stops here.
        if (!_config->OffersPattern.empty() && _managedFlow->SessionSourceCount() == 0) {
            engine::Log::Warning(Prefixed("Offers pattern has sources but none are enabled — skipping initialization, "
                                          "no backend request sent."));
            return false;
        }
    }

    // A source given by the game goes before the configured one. With neither, _assets stays null
    // and direct load calls return failed tasks.
    std::shared_ptr<Assets::IRemoteAssetSource> source = params.AssetSource;
    if (!source && _config) source = SourceFromSettings(_config->Assets);
    if (source) {
        const auto configPopups = _config && _config->Assets ? _config->Assets->PopupAddresses : std::nullopt;
        const auto configWidgets = _config && _config->Assets ? _config->Assets->WidgetAddresses : std::nullopt;
        const auto popups = Merge(configPopups, params.PopupAddressOverrides);
        const auto widgets = Merge(configWidgets, params.WidgetAddressOverrides);
        _assets = std::make_unique<Assets::AddressableAssetService>(
            source, Assets::OfferAddressResolver(popups ? &*popups : nullptr, widgets ? &*widgets : nullptr));
        _assets->ErrorReporter = [this](const std::string& key, const std::string& message) { RaiseError(key, message); };
    }
    BuildCore(params);
    return true;
}

// Sets up the core completely before RunCoreStart starts it, so links, attribution and event
// handlers are in place when the first results arrive. It reads _config, which BuildPipeline must
// have settled by then.
void PemrakExternalOffers::BuildCore(const ExternalOffersInitParams& params) {
    _core = std::make_unique<Core::ExternalOffersCore>(std::make_shared<Services::ExternalOffersTransport>(params.AppId));
    std::map<std::string, std::string> parameters = {
        {"adid", params.Adid}, {"platform", "android"}, {"app_token", params.AppToken}};
    // Empty values are left out of the map, while app_token is put in even when empty.
    auto optional = [&parameters](const char* name, const std::string& value) {
        if (!value.empty()) parameters[name] = value;
    };
    optional("app_id", params.AppId);
    optional("install_country", params.InstallCountry);
    optional("network_name", params.NetworkName);
    optional("campaign", params.Campaign);
    optional("gaid", params.AdvertisingId);
    _core->RegisterLinkParameters(&parameters);
    _core->SetUrlOpener(params.UrlOpener);

    std::optional<std::map<std::string, std::string>> links = _config ? _config->BuildCtaLinks() : std::nullopt;
    if (params.CtaLinks && !params.CtaLinks->empty()) {
        // Without configured links there is no map yet to write the game's links into. Where both
        // have a key, the game's link replaces the configured one.
        if (!links) links.emplace();
        for (const auto& [key, value] : *params.CtaLinks) (*links)[key] = value;
    }
    _core->SetCtaLinks(links ? &*links : nullptr);

    Core::AttributionInfo attribution{params.InstallCountry, params.NetworkName, params.Campaign};
    _core->SetAttribution(attribution.HasAny() ? std::optional<Core::AttributionInfo>(attribution) : std::nullopt);
    _core->SetInstallDate(params.InstallDate);
    _core->SetErrorReporter([this](const std::string& key, const std::string& message) { RaiseError(key, message); });
    _core->SetAssetTokenSetter([this](const std::string& token) {
        // Tested when the token arrives, because the core also runs without an asset service; the
        // token is then dropped.
        if (_assets) _assets->SetToken(token);
    });
    _core->OnActiveEventsChanged.Add([this](const std::vector<ActiveEventData>& events) { DispatchActiveEvents(events); });
    _core->OnRewardsEligible.Add([this](const std::vector<EligibleReward>& rewards) { DispatchEligibleRewards(rewards); });
}

void PemrakExternalOffers::RunCoreStart(const std::string& adid, uint64_t start) {
    // The number is checked here and again in the continuation, because another Initialize can
    // come before this turn or while the core is starting.
    if (start != startCount || !_core) return;
    std::weak_ptr<PemrakExternalOffers*> weak = self;
    _core->InitializeAsync(adid).Then([weak, start](const engine::Task<engine::Unit>& done) {
        if (weak.expired()) return;
        PemrakExternalOffers& facade = **weak.lock();
        // A result of a replaced start is dropped, so neither Initialized nor an error is raised
        // for it.
        if (start != facade.startCount) return;
        if (!done.Succeeded()) {
            const std::string message = done.IsCancelled() ? "cancelled" : done.Error();
            engine::Log::Error(Prefixed("Initialization failed: " + message));
            facade.RaiseError("initialization_failed", "Initialization failed: " + message);
            return;
        }
        facade.Raise(facade.Initialized);
    });
}

void PemrakExternalOffers::DispatchActiveEvents(const std::vector<ActiveEventData>& events) {
    // The flow gets the events before the listeners, so a listener that calls TryShowOfferPopup
    // meets a flow that already has the new list.
    if (_managedFlow) _managedFlow->HandleActiveEvents(events);
    Raise(ActiveEventsFetched, events);
}

void PemrakExternalOffers::DispatchEligibleRewards(const std::vector<EligibleReward>& rewards) {
    // In manual mode nothing listens for rewards: they stay eligible at the backend.
    if (!_managedFlow) return;
    // Nothing is claimed at this point. Each grant carries its claim ids to the game, which hands
    // them back through ConfirmRewardGranted.
    std::vector<OfferRewardGrant> grants = _managedFlow->BuildRewardGrants(rewards);
    if (!grants.empty()) Raise(OfferRewardsReceived, grants);
}

// Guards calls that only the flow can serve: after true, _managedFlow may be dereferenced.
bool PemrakExternalOffers::NeedsManagedMode(const char* operation) const {
    if (_managedFlow) return true;
    engine::Log::Warning(Prefixed(std::string(operation) +
                                  " needs the offers remote configs, which weren't loaded (manual mode) — call ignored."));
    return false;
}

void PemrakExternalOffers::SetPopupsRoot(engine::GameObject* node) {
    if (NeedsManagedMode("SetPopupsRoot")) _managedFlow->SetPopupsRoot(node);
}

void PemrakExternalOffers::SetWidgetsRoot(engine::GameObject* node) {
    if (NeedsManagedMode("SetWidgetsRoot")) _managedFlow->SetWidgetsRoot(node);
}

void PemrakExternalOffers::ClearWidgetsRoot(engine::GameObject* node) {
    // No warning here, unlike the setters, since without a flow no root was ever stored.
    if (_managedFlow) _managedFlow->ClearWidgetsRoot(node);
}

void PemrakExternalOffers::SetRewardIconResolver(Flow::ManagedOffersFlow::IconResolver resolver) {
    if (NeedsManagedMode("SetRewardIconResolver")) _managedFlow->SetRewardIconResolver(std::move(resolver));
}

bool PemrakExternalOffers::TryShowOfferPopup(const Flow::OfferCallData* data, const std::vector<std::string>* conditions) {
    if (!NeedsManagedMode("TryShowOfferPopup")) return false;
    return _managedFlow->TryShowOfferPopup(data, conditions);
}

void PemrakExternalOffers::ConfirmRewardGranted(const OfferRewardGrant* grant) {
    // One grant can cover several rewards: a group of three events carries three claim ids, and
    // all are claimed in one call.
    if (grant != nullptr) ClaimRewards(&grant->ClaimIds);
}

void PemrakExternalOffers::ClaimReward(const std::string& rewardId) {
    if (rewardId.empty()) return;
    const std::vector<std::string> ids{rewardId};
    ClaimRewards(&ids);
}

// Drops empty ids before calling the core, so {"a", "", "b"} claims a and b, and a list of only
// empty ids makes no call.
void PemrakExternalOffers::ClaimRewards(const std::vector<std::string>* rewardIds) {
    if (rewardIds == nullptr || rewardIds->empty() || !_core) return;
    std::vector<std::string> ids;
    for (const std::string& id : *rewardIds)
        if (!id.empty()) ids.push_back(id);
    if (ids.empty()) return;
    try {
        _core->NotifyRewardClaimedAsync(ids);
    } catch (const std::exception& e) {
        engine::Log::Error(Prefixed(std::string("ClaimReward failed: ") + e.what()));
    }
}

void PemrakExternalOffers::OpenEventLink(const std::string& source, const std::string& eventId) {
    if (_core) _core->OpenEventLink(source, eventId);
}

// A missing asset service gives a failed task rather than an exception. A handle loaded this way
// has no auto-release component bound to it, so the caller returns it through ReleaseAsset.
engine::Task<Assets::OfferAssetHandle> PemrakExternalOffers::LoadOfferPopupAsync(const std::string& source,
                                                                                 const std::string& eventId) {
    if (!_assets)
        return engine::Task<Assets::OfferAssetHandle>::FromError(
            "Asset downloading is disabled. Set ExternalOffersInitParams.AssetSource to enable it.");
    return _assets->LoadPopupAsync(source, eventId);
}

engine::Task<Assets::OfferAssetHandle> PemrakExternalOffers::LoadOfferWidgetAsync(const std::string& source,
                                                                                  const std::string& eventId) {
    if (!_assets)
        return engine::Task<Assets::OfferAssetHandle>::FromError(
            "Asset downloading is disabled. Set ExternalOffersInitParams.AssetSource to enable it.");
    return _assets->LoadWidgetAsync(source, eventId);
}

void PemrakExternalOffers::ReleaseAsset(const Assets::OfferAssetHandle* handle) {
    if (_assets) _assets->Release(handle);
}

// Finds a popup that can still be used. The map isn't cleaned when a popup dies, so an entry
// counts only if its pointer still resolves and its object isn't already being destroyed. A new
// popup with the same key overwrites a dead entry.
UI::OfferPopup* PemrakExternalOffers::PopupOf(const std::string& source, const std::string& eventId) const {
    auto found = _popupInstances.find(source + "." + eventId);
    if (found == _popupInstances.end()) return nullptr;
    UI::OfferPopup* popup = found->second.Get();
    return popup != nullptr && !popup->GetGameObject().IsDestroying() ? popup : nullptr;
}

bool PemrakExternalOffers::IsOfferPopupReady(const std::string& source, const std::string& eventId) const {
    return PopupOf(source, eventId) != nullptr;
}

// Gives a live popup at once, joins a load already running for the same key, or starts a new one.
// Callers that join share one popup, created under the first caller's parent; their own parent is
// ignored.
Flow::IOffersFlowOwner::PopupTask PemrakExternalOffers::PreloadOfferPopupAsync(const std::string& source,
                                                                               const std::string& eventId,
                                                                               engine::GameObject* parent) {
    if (UI::OfferPopup* live = PopupOf(source, eventId)) return PopupTask::FromResult(live);
    const std::string key = source + "." + eventId;
    if (auto pending = _popupLoads.find(key); pending != _popupLoads.end()) return pending->second;
    PopupTask creation = CreatePopup(source, eventId, parent);
    // Only an unfinished load is stored. One that finished at once has already run the erase in
    // its continuation, so an entry added now would stay and be handed out after the popup is
    // gone.
    if (!creation.IsCompleted()) _popupLoads[key] = creation;
    return creation;
}

// Builds the scene copy for popups and widgets alike and returns its component, or null after
// reporting why. It is responsible for the handle of a successful load: the failure paths release
// it, and success passes it to the auto-release component.
template <class T>
T* PemrakExternalOffers::Instantiate(const engine::Task<Assets::OfferAssetHandle>& loaded, engine::GameObject* parent,
                                     const std::string& key, const Kind& kind) {
    if (!loaded.Succeeded() || parent == nullptr) {
        const std::string message = !loaded.Succeeded() ? loaded.Error() : "its parent is gone";
        // The parent can disappear during the download. The load itself succeeded then, so its
        // handle must still be given back.
        if (loaded.Succeeded()) ReleaseAsset(&loaded.Result());
        engine::Log::Warning(Prefixed(kind.FailurePrefix + key + kind.FailureInfix + message));
        RaiseError(kind.ErrorKey, "No downloadable " + kind.Noun + " for " + key + ": " + message);
        return nullptr;
    }
    const Assets::OfferAssetHandle& handle = loaded.Result();
    engine::GameObject* copy = Assets::OfferTemplateBuilder::Build(handle.Template, *parent);
    T* component = copy != nullptr ? copy->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        const std::string message = "Asset '" + handle.Address + "' has no " + kind.Component + " component.";
        engine::Log::Error(Prefixed(message));
        RaiseError(kind.ErrorKey, message);
        // No auto-release component is attached yet, so both the copy and the handle are disposed
        // of by hand.
        if (copy != nullptr) copy->GetRuntime().Destroy(*copy);
        ReleaseAsset(&handle);
        return nullptr;
    }
    // The template stays loaded exactly as long as this copy lives.
    copy->AddComponent<Assets::OfferAssetAutoRelease>().Bind(handle);
    return component;
}

// Loads and builds one popup. The task ends with an empty result instead of an error when this
// fails, so callers must test the popup and not just the task's success.
Flow::IOffersFlowOwner::PopupTask PemrakExternalOffers::CreatePopup(const std::string& source, const std::string& eventId,
                                                                    engine::GameObject* parent) {
    const std::string key = source + "." + eventId;
    if (!_assets) {
        engine::Log::Warning(Prefixed("No popup for " + key + ": asset downloading is disabled."));
        return PopupTask::FromResult({});
    }
    engine::TaskSource<engine::Weak<UI::OfferPopup>> done;
    std::weak_ptr<PemrakExternalOffers*> weak = self;
    // Held weakly because the scene may destroy the parent while the load runs; Instantiate then
    // receives null.
    engine::Weak<engine::GameObject> under = parent;
    _assets->LoadPopupAsync(source, eventId).Then([weak, done, key, source, eventId, under](const engine::Task<Assets::OfferAssetHandle>& loaded) mutable {
        // Completes the task even when the facade is gone, so nobody waits forever. The trailing
        // void() discards the value, as the lambda returns nothing.
        if (weak.expired()) return done.TrySetResult({}), void();
        PemrakExternalOffers& facade = **weak.lock();
        // Removed before the task completes, so a waiter that retries after a failure starts a new
        // load instead of joining this one.
        facade._popupLoads.erase(key);
        static const Kind kind{"Downloadable popup for ", " failed: ", "popup", "OfferPopup", "popup_asset_missing"};
        UI::OfferPopup* popup = facade.Instantiate<UI::OfferPopup>(loaded, under.Get(), key, kind);
        if (popup == nullptr) return done.TrySetResult({}), void();
        popup->Bind(source, eventId);
        // The flow is only ever created together with _config, so testing the flow is enough to
        // read it.
        if (facade._managedFlow) popup->SetCloseButtonDelay(facade._config->CloseButtonDelaySeconds);
        // The popup belongs to the scene and may outlive the facade, so its handlers check the
        // weak pointer too. They copy the ids before calling out and tell the flow before the
        // game.
        popup->Opened.Add([weak](UI::OfferPopupBase& opened) {
            if (weak.expired()) return;
            PemrakExternalOffers& f = **weak.lock();
            const std::string s = opened.Source(), e = opened.EventId();
            if (f._managedFlow) f._managedFlow->HandlePopupOpened(s);
            f.Raise(f.OfferPopupOpened, s, e);
        });
        popup->Closed.Add([weak](UI::OfferPopupBase& closed) {
            if (weak.expired()) return;
            PemrakExternalOffers& f = **weak.lock();
            const std::string s = closed.Source(), e = closed.EventId();
            if (f._managedFlow) f._managedFlow->HandlePopupClosed();
            f.Raise(f.OfferPopupClosed, s, e);
        });
        // Stored before the task completes, so its continuations already find the popup through
        // PopupOf.
        facade._popupInstances[key] = popup;
        done.TrySetResult(engine::Weak<UI::OfferPopup>(popup));
    });
    return done.GetTask();
}

Flow::IOffersFlowOwner::PopupTask PemrakExternalOffers::OpenOfferPopupAsync(
    const std::string& source, const std::string& eventId, engine::GameObject* parent,
    const std::optional<std::vector<UI::OfferRewardDisplay>>& rewards) {
    engine::TaskSource<engine::Weak<UI::OfferPopup>> done;
    PreloadOfferPopupAsync(source, eventId, parent).Then([done, rewards](const PopupTask& prepared) mutable {
        UI::OfferPopup* popup = prepared.Succeeded() ? prepared.Result().Get() : nullptr;
        if (popup == nullptr) return done.TrySetResult({}), void();
        // Rewards are set before opening, so the popup doesn't appear without them. An absent list
        // skips the call, while an empty one is still passed on.
        if (rewards) popup->SetRewards(*rewards);
        popup->Open();
        done.TrySetResult(engine::Weak<UI::OfferPopup>(popup));
    });
    return done.GetTask();
}

// Widgets are neither cached nor shared: two calls for the same event make two copies, each with
// its own handle. Without an asset service the result is empty and no warning is logged.
Flow::IOffersFlowOwner::WidgetTask PemrakExternalOffers::SpawnOfferWidgetAsync(const std::string& source,
                                                                               const std::string& eventId,
                                                                               engine::GameObject* parent) {
    if (!_assets) return WidgetTask::FromResult({});
    const std::string key = source + "." + eventId;
    engine::TaskSource<engine::Weak<UI::OfferWidget>> done;
    std::weak_ptr<PemrakExternalOffers*> weak = self;
    engine::Weak<engine::GameObject> under = parent;
    _assets->LoadWidgetAsync(source, eventId).Then([weak, done, key, source, eventId, under](const engine::Task<Assets::OfferAssetHandle>& loaded) mutable {
        if (weak.expired()) return done.TrySetResult({}), void();
        PemrakExternalOffers& facade = **weak.lock();
        static const Kind kind{"No downloadable widget for ", ": ", "widget", "OfferWidget", "widget_asset_missing"};
        UI::OfferWidget* widget = facade.Instantiate<UI::OfferWidget>(loaded, under.Get(), key, kind);
        if (widget == nullptr) return done.TrySetResult({}), void();
        widget->Bind(source, eventId);
        // Activated after Bind, so code that runs on activation already sees the source and event
        // id.
        widget->GetGameObject().SetActive(true);
        done.TrySetResult(engine::Weak<UI::OfferWidget>(widget));
    });
    return done.GetTask();
}

void PemrakExternalOffers::NotifyPopupCtaClicked(UI::OfferPopupBase* popup) {
    engine::Weak<UI::OfferPopupBase> alive = popup;
    if (!alive) return;
    // Copied because a listener may close or destroy the popup, and the flow and the link still
    // need the ids afterwards.
    const std::string source = popup->Source(), eventId = popup->EventId();
    Raise(OfferPopupCtaClicked, source, eventId);
    if (_managedFlow) _managedFlow->HandleCtaClicked(source);
    if (_core) _core->OpenEventLink(source, eventId);
}

// Opens no link itself. The flow decides what follows, and in manual mode only the game's
// listeners react.
void PemrakExternalOffers::NotifyWidgetClicked(const std::string& source, const std::string& eventId) {
    Raise(OfferWidgetClicked, source, eventId);
    if (_managedFlow) _managedFlow->HandleWidgetClicked(source, eventId);
}

} // namespace Pemrak::ExternalOffers
