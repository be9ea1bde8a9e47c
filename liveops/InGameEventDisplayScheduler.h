#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Scheduler.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DynamicUIGroup;

namespace InGameEvents {

class KinoaInAppMessageEventData;

// Shows the popups of new events one at a time, in ascending message Order
// (equal orders in arrival order), only on the home screen and the level map,
// and only once the event's popup data is ready. Checks at once and then every
// 0.2 s (scaled) while events wait; a popup that is not ready does not hold
// back the ones behind it.
//
// An event removed from the live list while it waits is dropped when its turn
// comes, and a popup whose show failed (or was given up as stale) goes back
// into the queue, a few times at most, since the player has not seen it.
class InGameEventDisplayScheduler {
public:
    using EventPtr = std::shared_ptr<KinoaInAppMessageEventData>;
    static constexpr double CheckSeconds = 0.2;
    // A popup that keeps failing (a picture that never downloads) is not tried for ever.
    static constexpr int MaxRetriesAfterFailedShow = 3;

    InGameEventDisplayScheduler() = default;
    InGameEventDisplayScheduler(const InGameEventDisplayScheduler&) = delete;
    InGameEventDisplayScheduler& operator=(const InGameEventDisplayScheduler&) = delete;
    ~InGameEventDisplayScheduler() { Dispose(); }

    // Inserts the event and restarts the checks from the first waiting event.
    void ScheduleShowEvent(EventPtr eventData);
    void AddEventToQueue(EventPtr eventData);
    // Stops the checks and drops every waiting event.
    void Dispose();

    const std::vector<EventPtr>& Waiting() const { return _events; }
    bool IsRunning() const { return _handle.IsActive(); }

private:
    // One check; false when the queue is empty and the checks end.
    bool ShowEventPopupWhenPossible();
    void Stop();

    std::vector<EventPtr> _events;
    engine::Weak<DynamicUIGroup> _currentShowingEvent;
    // The event the queue showed last, to queue again when its show failed.
    EventPtr currentShowingEventData;
    engine::ScheduleHandle _handle;
    size_t index = 0;
    std::map<std::string, int> failedShows;
};

} // namespace InGameEvents
