#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "offers/ExternalOffersInitParams.h"
#include "offers/OfferRewardGrant.h"
#include "offers/package/Assets/OfferAssetHandle.h"
#include "offers/package/Configs/OffersRemoteConfig.h"
#include "offers/package/Core/ActiveEventData.h"
#include "offers/package/Core/EligibleReward.h"
#include "offers/package/Flow/IOffersFlowOwner.h"
#include "offers/package/Flow/ManagedOffersFlow.h"
#include "offers/package/Flow/OfferCallValue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class GameObject;
}

namespace Pemrak::ExternalOffers {

namespace Core {
class ExternalOffersCore;
}
namespace Assets {
class AddressableAssetService;
}
namespace UI {
class OfferPopup;
class OfferPopupBase;
class OfferWidget;
} // namespace UI

// The one entry point of the external-offers package. Started once with the
// game's parameters, it reads its configuration, asks the backend for this
// device's offers and rewards, and in managed mode decides and opens offer
// popups, keeps their widgets and groups rewards into grants for the game to
// grant and confirm. Everything runs on the main thread; a listener that
// throws is logged and never stops it.
class PemrakExternalOffers final : public Flow::IOffersFlowOwner {
public:
    static constexpr const char* LogPrefix = "[PemrakExternalOffers] ";
    using PairEvent = engine::Event<const std::string&, const std::string&>;

    // The facade made by the first Initialize; none before.
    static PemrakExternalOffers* Instance();
    // Throws std::invalid_argument ("Adid must not be empty.") for an empty adid.
    static PemrakExternalOffers& Initialize(const ExternalOffersInitParams& initParams);
    // A new process, for tests: the instance goes.
    static void ResetForTests();

    ~PemrakExternalOffers() override;

    engine::Event<> Initialized;
    engine::Event<const std::vector<ActiveEventData>&> ActiveEventsFetched;
    engine::Event<const std::vector<OfferRewardGrant>&> OfferRewardsReceived;
    PairEvent OfferPopupOpened;
    PairEvent OfferPopupClosed;
    PairEvent OfferPopupCtaClicked;
    PairEvent OfferWidgetClicked;
    // Key and message.
    PairEvent ErrorOccurred;

    // Managed mode; in manual mode each warns and does nothing.
    void SetPopupsRoot(engine::GameObject* node);
    void SetWidgetsRoot(engine::GameObject* node);
    void ClearWidgetsRoot(engine::GameObject* node);
    void SetRewardIconResolver(Flow::ManagedOffersFlow::IconResolver resolver);
    bool TryShowOfferPopup(const Flow::OfferCallData* data, const std::vector<std::string>* conditions);

    void ConfirmRewardGranted(const OfferRewardGrant* grant);
    void ClaimReward(const std::string& rewardId) override;
    void ClaimRewards(const std::vector<std::string>* rewardIds);
    void OpenEventLink(const std::string& source, const std::string& eventId);

    bool AssetsEnabled() const { return _assets != nullptr; }
    engine::Task<Assets::OfferAssetHandle> LoadOfferPopupAsync(const std::string& source, const std::string& eventId);
    engine::Task<Assets::OfferAssetHandle> LoadOfferWidgetAsync(const std::string& source, const std::string& eventId);
    void ReleaseAsset(const Assets::OfferAssetHandle* handle);
    bool IsOfferPopupReady(const std::string& source, const std::string& eventId) const override;
    PopupTask PreloadOfferPopupAsync(const std::string& source, const std::string& eventId,
                                     engine::GameObject* parent) override;
    PopupTask OpenOfferPopupAsync(const std::string& source, const std::string& eventId, engine::GameObject* parent,
                                  const std::optional<std::vector<UI::OfferRewardDisplay>>& rewards) override;
    WidgetTask SpawnOfferWidgetAsync(const std::string& source, const std::string& eventId,
                                     engine::GameObject* parent) override;

    // Called by the package's popups and widgets.
    void NotifyPopupCtaClicked(UI::OfferPopupBase* popup);
    void NotifyWidgetClicked(const std::string& source, const std::string& eventId);
    void ReportManagedError(const std::string& key, const std::string& message) override { RaiseError(key, message); }

    Flow::ManagedOffersFlow* ManagedFlow() const { return _managedFlow.get(); }
    Assets::AddressableAssetService* AssetService() const { return _assets.get(); }
    Core::ExternalOffersCore* BackendCore() const { return _core.get(); }
    UI::OfferPopup* PopupOf(const std::string& source, const std::string& eventId) const;

private:
    PemrakExternalOffers() = default;
    void Start(const ExternalOffersInitParams& params);
    // False when the start stops here (disabled, no enabled source).
    bool BuildPipeline(const ExternalOffersInitParams& params);
    void BuildCore(const ExternalOffersInitParams& params);
    void RunCoreStart(const std::string& adid, uint64_t start);
    void DispatchActiveEvents(const std::vector<ActiveEventData>& events);
    void DispatchEligibleRewards(const std::vector<EligibleReward>& rewards);
    PopupTask CreatePopup(const std::string& source, const std::string& eventId, engine::GameObject* parent);
    // How a popup or a widget names itself in the reports of a failed copy.
    struct Kind {
        std::string FailurePrefix;
        std::string FailureInfix;
        std::string Noun;
        std::string Component;
        std::string ErrorKey;
    };
    // A loaded template copied under `parent` with its component of type T, or none after the reports.
    template <class T>
    T* Instantiate(const engine::Task<Assets::OfferAssetHandle>& loaded, engine::GameObject* parent, const std::string& key,
                   const Kind& kind);
    bool NeedsManagedMode(const char* operation) const;
    void RaiseError(const std::string& key, const std::string& message);
    template <class... Args>
    void Raise(const engine::Event<Args...>& event, std::type_identity_t<Args>... args);

    std::unique_ptr<Core::ExternalOffersCore> _core;
    std::unique_ptr<Assets::AddressableAssetService> _assets;
    std::unique_ptr<Flow::ManagedOffersFlow> _managedFlow;
    std::shared_ptr<const Configs::OffersRemoteConfig> _config;
    std::map<std::string, engine::Weak<UI::OfferPopup>> _popupInstances;
    std::map<std::string, PopupTask> _popupLoads;
    // Counts starts, so answers of an earlier start are dropped.
    uint64_t startCount = 0;
    std::shared_ptr<PemrakExternalOffers*> self = std::make_shared<PemrakExternalOffers*>(this);
};

} // namespace Pemrak::ExternalOffers
