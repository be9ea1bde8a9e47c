/*
 * Turns incoming in-app messages into live events and decides when their popups appear. A message
 * goes through the ignore list, then a lookup by its `Uuid`: a known one updates its event, a new
 * one is stored, queued for display and announced. Scheduling and showing both take an id and look
 * it up in `Events` again, so an event must be in that list first and a removed one is passed
 * over. The remote config rebuilds the ignore list and takes matching events out.
 */
#include "liveops/InGameEventsManager.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "foundation/utils/Validator.h"
#include "liveops/KinoaInAppMessageEventData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace InGameEvents {

void InGameEventsManager::Awake() {
    SingletonComponent<InGameEventsManager>::Awake();
    // Only the registered instance on an object without a parent is kept across scene loads.
    if (Instance() == this && GetGameObject().Parent() == nullptr) GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
}

void InGameEventsManager::OnDestroy() {
    _displayScheduler.Dispose();
    SingletonComponent<InGameEventsManager>::OnDestroy();
}

InGameEventsManager::EventPtr InGameEventsManager::FindEvent(const std::string& eventId) const {
    for (const auto& event : Events)
        if (event->Id() == eventId) return event;
    return nullptr;
}

// Compares addresses, not ids, so another event object with the same id does not count as live.
bool InGameEventsManager::IsLive(const KinoaInAppMessageEventData& event) const {
    return std::any_of(Events.begin(), Events.end(), [&event](const EventPtr& live) { return live.get() == &event; });
}

void InGameEventsManager::HandleKinoaInAppMessage(const sdk::InAppMessagePtr& message) {
    if (!message || IsIgnored(message->MessageId)) return;
    if (EventPtr known = FindEvent(message->Uuid)) {
        known->UpdateInAppMessage(message);
        const auto& score = message->ProgressionScore;
        // A score change brings the popup back once the goal is reached: 10 of 10 does, 9 of 10
        // does not, and a total of 0 never counts.
        if (message->Command && message->Command->IsScoreChanged() && score && score->Total > 0 && score->Current >= score->Total)
            ScheduleShowEventPopup(known->Id());
        return;
    }
    EventPtr event = KinoaInAppMessageEventData::Create(message);
    // Stored before scheduling, because `ScheduleShowEventPopup` finds the event through `Events`.
    Events.push_back(event);
    ScheduleShowEventPopup(event->Id());
    OnEventActivated.Invoke(event);
}

void InGameEventsManager::DeactiveEvent(const std::string& eventId) {
    auto it = std::find_if(Events.begin(), Events.end(), [&eventId](const EventPtr& event) { return event->Id() == eventId; });
    if (it == Events.end()) return;
    // This copy keeps the event alive past the erase, for the listeners called below.
    EventPtr event = *it;
    Events.erase(it);
    OnEventDeactivated.Invoke(event);
}

void InGameEventsManager::ScheduleShowEventPopup(const std::string& eventId) {
    if (EventPtr event = FindEvent(eventId)) _displayScheduler.ScheduleShowEvent(event);
}

bool InGameEventsManager::ShowEventPopup(const std::string& eventId) {
    EventPtr event = FindEvent(eventId);
    return event != nullptr && event->EventVisualData && event->EventVisualData->Show();
}

void InGameEventsManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    const std::string scene = GetRuntime().Scenes().ActiveSceneName();
    if (scene.empty() || !Validator::CanShowPopupAtThisScene(scene)) return;
    // A copy: showing may change the list.
    const std::vector<EventPtr> events = Events;
    for (const auto& event : events)
        if (event->ShowPopupOnFocus && !event->IsExpired()) ShowEventPopup(event->Id());
}

void InGameEventsManager::ApplyRemoteConfig(std::string_view remoteText) {
    _ignoreEventOfferIds.clear();
    if (remoteText.empty()) return;
    try {
        const nlohmann::json json = engine::ReadBoundedJsonOrThrow(remoteText);
        if (!json.is_array() && !json.is_object()) return;
        for (const auto& element : json) {
            // Values that are not text are matched by their JSON form, so the number 42 becomes
            // "42"; null becomes empty and is skipped.
            std::string id = element.is_string() ? element.get<std::string>() : (element.is_null() ? "" : element.dump());
            if (id.empty()) continue;
            _ignoreEventOfferIds.push_back(id);
            for (const auto& event : Events) {
                if (event->MessageId() != id) continue;
                DeactiveEvent(event->Id());
                // The removal has changed `Events`, so this loop over it must not go on.
                break;
            }
        }
    } catch (const std::exception& e) {
        _ignoreEventOfferIds.clear();
        engine::Log::Error(std::string("[InGameEventsManager] ApplyRemoteConfig: ") + e.what());
    }
}

bool InGameEventsManager::IsIgnored(std::string_view messageId) const {
    return std::find(_ignoreEventOfferIds.begin(), _ignoreEventOfferIds.end(), messageId) != _ignoreEventOfferIds.end();
}

} // namespace InGameEvents
