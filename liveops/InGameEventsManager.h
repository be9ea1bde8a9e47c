#pragma once

#include "engine/core/Event.h"
#include "foundation/core/SingletonComponent.h"
#include "liveops/InGameEventDisplayScheduler.h"
#include "sdk/liveops/InAppMessage.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace InGameEvents {

class KinoaInAppMessageEventData;

// The run-long list of live LiveOps events, built from the in-app messages the
// service delivers: a new message instance becomes an event and queues its
// popup, the same instance again updates its event in place. A remote list of
// message ids suppresses chosen offers; events leave the list when their
// eligibility is used up or they are suppressed; events that ask for it show
// their popup again when the app regains focus. Kept across scene loads from
// the first scene on; nothing of it is saved.
class InGameEventsManager : public SingletonComponent<InGameEventsManager> {
public:
    using EventPtr = std::shared_ptr<KinoaInAppMessageEventData>;

    // In arrival order.
    std::vector<EventPtr> Events;
    engine::Event<const EventPtr&> OnEventActivated;
    engine::Event<const EventPtr&> OnEventDeactivated;

    void HandleKinoaInAppMessage(const sdk::InAppMessagePtr& message);
    // The remote JSON "IgnoreEventOfferIds" (an array of ids, or an object whose
    // values are ids): the list is rebuilt from it, and the first live event of
    // each listed message id is removed; empty clears it; a text that is not
    // JSON clears it and is logged. Never throws.
    void ApplyRemoteConfig(std::string_view remoteText);
    void DeactiveEvent(const std::string& eventId);
    void ScheduleShowEventPopup(const std::string& eventId);
    // False when no live event has the id, or its popup shows another event.
    bool ShowEventPopup(const std::string& eventId);

    // The first live event of the message instance; null when none.
    EventPtr FindEvent(const std::string& eventId) const;
    bool IsLive(const KinoaInAppMessageEventData& event) const;
    bool IsIgnored(std::string_view messageId) const;
    const std::vector<std::string>& IgnoredIds() const { return _ignoreEventOfferIds; }
    const InGameEventDisplayScheduler& DisplayScheduler() const { return _displayScheduler; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    InGameEventDisplayScheduler _displayScheduler;
    std::vector<std::string> _ignoreEventOfferIds;
};

} // namespace InGameEvents
