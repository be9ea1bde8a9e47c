#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/GameMode.h"
#include "foundation/core/Common/Singleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EventPopupConfig;

// The home screen's seasonal event popups: which are switched on remotely,
// whose rules pass, and the game counters of this launch the rules read;
// then the loyalty meter's introduction.
class EventPopupManager : public Common::Singleton<EventPopupManager> {
public:
    // The loyalty meter's introduction popup, given the journey levels won
    // this launch; the screens install it (the meter may be absent).
    static inline engine::HookSlot<void(int journeyLevelCompletedCount)> ShowLoyaltyIntro{
        "EventPopupManager::ShowLoyaltyIntro", "screens"};

    int gamePlayedCount = 0;
    int journeyLevelCompletedCount = 0;

    EventPopupManager();
    ~EventPopupManager() override;

    // The remote JSON "ActiveEventPopups": empty keeps the list; otherwise the
    // non-empty texts of the array entries (or object values) in order; a
    // broken text empties the list (logged).
    void ApplyRemoteConfig(std::string_view remoteText);
    // Every finished run; a won journey level also counts as completed.
    void OnGameCompleted(GameMode mode, bool isWin);
    // When the home screen starts: the due event popups, one at a time, then the loyalty introduction.
    void CheckAndShowEventPopups();

    const std::vector<std::string>& ActiveEvents() const { return _activeEvents; }
    const std::vector<std::unique_ptr<EventPopupConfig>>& PopupConfigs() const { return _popupConfigs; }

private:
    std::vector<std::string> _activeEvents;
    std::vector<std::unique_ptr<EventPopupConfig>> _popupConfigs;
};
