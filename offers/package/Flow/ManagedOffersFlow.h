#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "offers/OfferRewardGrant.h"
#include "offers/package/Configs/OffersRemoteConfig.h"
#include "offers/package/Core/ActiveEventData.h"
#include "offers/package/Core/EligibleReward.h"
#include "offers/package/Flow/IOfferCondition.h"
#include "offers/package/Flow/IOffersFlowOwner.h"
#include "offers/package/Flow/OfferCallValue.h"
#include "offers/package/Flow/OfferRotation.h"
#include "offers/package/Flow/OfferSourceStateStore.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Pemrak::ExternalOffers::UI {
class OfferWidget;
}

namespace Pemrak::ExternalOffers::Flow {

// The package's automatic mode: keeps what the configuration can reward,
// prepares each active event's popup in advance, decides after each request
// whether a popup opens and whose, keeps one widget per source once its popup
// was seen, records the player's interactions and builds complete grants.
class ManagedOffersFlow {
public:
    static constexpr const char* LogPrefix = "[PemrakExternalOffers] ";
    using IconResolver = std::function<engine::Sprite(const std::string& rewardType)>;

    // Throws std::invalid_argument naming "config" without a configuration.
    ManagedOffersFlow(IOffersFlowOwner& owner, std::shared_ptr<const Configs::OffersRemoteConfig> config);
    ~ManagedOffersFlow();

    const Configs::OffersRemoteConfig& Config() const { return *_config; }
    size_t SessionSourceCount() const { return _rotation.Count(); }
    const OfferRotation& Rotation() const { return _rotation; }
    const std::vector<ActiveEventData>& ActiveEvents() const { return _activeEvents; }

    void SetPopupsRoot(engine::GameObject* root);
    void SetWidgetsRoot(engine::GameObject* root);
    void ClearWidgetsRoot(engine::GameObject* root);
    void SetRewardIconResolver(IconResolver resolver) { _rewardIconResolver = std::move(resolver); }

    // `conditionIds`: none means every condition.
    bool TryShowOfferPopup(const OfferCallData* data, const std::vector<std::string>* conditionIds);
    void HandleActiveEvents(const std::vector<ActiveEventData>& events);
    std::vector<OfferRewardGrant> BuildRewardGrants(const std::vector<EligibleReward>& rewards);
    void HandlePopupOpened(const std::string& source);
    void HandlePopupClosed() { UpdateAllWidgets(); }
    void HandleCtaClicked(const std::string& source);
    void HandleWidgetClicked(const std::string& source, const std::string& eventId);

    // The live widget of a source, none when it has none.
    UI::OfferWidget* WidgetOf(const std::string& source) const;
    bool IsInactive(const std::string& source) const;

private:
    static std::string Key(const std::string& source, const std::string& eventId) { return source + "." + eventId; }
    const ActiveEventData* FirstActiveEvent(const std::string& source) const;
    bool HasRewards(const std::string& source, const std::string& eventId) const;
    void RecordFirstInteraction(const std::string& source);
    void PreloadOffers();
    void OpenOffer(const std::string& source, const std::string& eventId);
    OfferRotation::Verdict Classify(const std::string& source) const;
    void UpdateAllWidgets();
    void UpdateWidget(const std::string& source);
    void SpawnWidget(const std::string& source, const std::string& eventId);
    void DespawnWidget(const std::string& source);
    void DespawnAllWidgets();
    static double RealtimeNow();

    IOffersFlowOwner& _owner;
    std::shared_ptr<const Configs::OffersRemoteConfig> _config;
    OfferRotation _rotation;
    OfferSourceStateStore _store;
    std::vector<std::unique_ptr<IOfferCondition>> _conditions;
    std::vector<ActiveEventData> _activeEvents;
    std::optional<double> _lastShowRealtime;
    engine::Weak<engine::GameObject> _popupsRoot;
    std::set<std::string> _unavailablePopups;
    engine::Weak<engine::GameObject> _widgetsRoot;
    std::map<std::string, engine::Weak<UI::OfferWidget>> _widgets;
    std::set<std::string> _widgetSpawnsInFlight;
    std::set<std::string> _unavailableWidgets;
    std::set<std::string> _unconfiguredEvents;
    IconResolver _rewardIconResolver;
    // Pending loads that finish after the flow is gone touch nothing.
    std::shared_ptr<ManagedOffersFlow*> self = std::make_shared<ManagedOffersFlow*>(this);
};

} // namespace Pemrak::ExternalOffers::Flow
