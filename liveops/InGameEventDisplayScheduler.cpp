/*
 * Keeps a sorted queue of events and tries to open one popup per check. ScheduleShowEvent inserts
 * an event, checks at once and starts a repeating timer if there is more to do; the timer ends
 * when a check returns false. Each check first settles the popup shown last, then looks at the
 * event under index, which moves on when that event cannot be shown yet and returns to the front
 * after a removal.
 */
#include "liveops/InGameEventDisplayScheduler.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/utils/Validator.h"
#include "liveops/DynamicUIGroup.h"
#include "liveops/InGameEventsManager.h"
#include "liveops/KinoaInAppMessageEventData.h"
#include "shell/popups/UIToastMessage.h"
#include "shell/ui/UIManager.h"
#include "shop/ui/UIStoreSheet.h"
#include "shop/ui/UITestAd.h"

namespace InGameEvents {
namespace {
bool SceneAllowsPopups() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return false;
    const std::string scene = runtime->Scenes().ActiveSceneName();
    return !scene.empty() && Validator::CanShowPopupAtThisScene(scene);
}

// A queued event popup never opens over another popup, the store's sheet or a
// full-screen ad; a toast does not count, it keeps no tap from the screen.
bool AnotherPopupShows() {
    if (UIManager* ui = UIManager::Instance())
        for (const auto& weak : ui->uiGroups) {
            UIGroup* group = weak.Get();
            if (group == nullptr || dynamic_cast<UIToastMessage*>(group) != nullptr) continue;
            if (group->IsOpen() && group->GetGameObject().ActiveInHierarchy()) return true;
        }
    for (const UIStoreSheet* sheet : SceneObjects::FindLive<UIStoreSheet>())
        if (sheet->IsShowing()) return true;
    for (const UITestAd* ad : SceneObjects::FindLive<UITestAd>())
        if (ad->IsShowing()) return true;
    return false;
}

// Without a manager there is no live list to consult, so the event counts as live and stays
// queued.
bool IsLive(const KinoaInAppMessageEventData& event) {
    const InGameEventsManager* manager = InGameEventsManager::Instance();
    return manager == nullptr || manager->IsLive(event);
}
} // namespace

void InGameEventDisplayScheduler::ScheduleShowEvent(EventPtr eventData) {
    AddEventToQueue(std::move(eventData));
    // The old timer is cancelled first, so two timers never run side by side.
    Stop();
    index = 0;
    if (!ShowEventPopupWhenPossible()) return;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return;
    _handle = runtime->GetScheduler().Every(CheckSeconds, CheckSeconds, [this] {
        if (!ShowEventPopupWhenPossible()) Stop();
    });
}

void InGameEventDisplayScheduler::AddEventToQueue(EventPtr eventData) {
    if (!eventData) return;
    const int order = eventData->Order();
    // Walks back past greater orders only, which keeps equal ones in arrival order: a new 3 put
    // into 1, 3, 5 lands between 3 and 5.
    auto at = _events.end();
    while (at != _events.begin() && (*(at - 1))->Order() > order) --at;
    _events.insert(at, std::move(eventData));
}

void InGameEventDisplayScheduler::Dispose() {
    Stop();
    _events.clear();
    currentShowingEventData.reset();
}

void InGameEventDisplayScheduler::Stop() {
    if (_handle.IsActive()) _handle.Cancel();
    _handle = {};
}

bool InGameEventDisplayScheduler::ShowEventPopupWhenPossible() {
    DynamicUIGroup* current = _currentShowingEvent.Get();
    if (current != nullptr && current->IsDisplaying()) return true;
    // The popup shown last is no longer displayed. The counter grows only for a failed show of a
    // live event: failures one to three queue it again, the fourth drops it.
    if (currentShowingEventData) {
        // Shown by the queue but never opened for the player: it waits again.
        if (current != nullptr && current->LastShowFailed() && IsLive(*currentShowingEventData) &&
            ++failedShows[currentShowingEventData->Id()] <= MaxRetriesAfterFailedShow)
            AddEventToQueue(currentShowingEventData);
        currentShowingEventData.reset();
        _currentShowingEvent = {};
    }
    // Tested after the step above, since a failed event put back must keep the checks running.
    if (_events.empty()) return false;
    if (!SceneAllowsPopups() || AnotherPopupShows()) return true;
    if (index >= _events.size()) index = 0;
    // A copy of the pointer, so the event outlives its removal from the queue below.
    EventPtr event = _events[index];
    if (!IsLive(*event)) {
        _events.erase(_events.begin() + static_cast<std::ptrdiff_t>(index));
        index = 0;
        return true;
    }
    KinoaInAppMessageVisualData* visual = event->EventVisualData.get();
    const bool ready = visual != nullptr && visual->DUIData && visual->DUIData->AllDataIsReady();
    if (ready && visual->Show()) {
        DynamicUIGroup* group = visual->GetDynamicUIGroup();
        _currentShowingEvent = engine::Weak<DynamicUIGroup>(group);
        // Without a group nobody could report a failed show later, so the event is not kept for a
        // retry.
        if (group != nullptr) currentShowingEventData = event;
        _events.erase(_events.begin() + static_cast<std::ptrdiff_t>(index));
        index = 0;
        return true;
    }
    // Wraps round, so with three events waiting index 2 is followed by 0. The queue is not empty
    // here, so the division is valid.
    index = (index + 1) % _events.size();
    return true;
}

} // namespace InGameEvents
