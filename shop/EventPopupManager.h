#pragma once

#include "foundation/GameMode.h"
#include "foundation/core/Common/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

// The home screen's seasonal event popups: which are switched on remotely and
// the game counters of this launch their rules read.
class EventPopupManager : public Common::Singleton<EventPopupManager> {
public:
    int gamePlayedCount = 0;
    int journeyLevelCompletedCount = 0;

    // The remote JSON "ActiveEventPopups": empty keeps the list; otherwise the
    // non-empty texts of the array entries (or object values) in order; a
    // broken text empties the list (logged).
    void ApplyRemoteConfig(std::string_view remoteText);
    // Every finished run; a won journey level also counts as completed.
    void OnGameCompleted(GameMode mode, bool isWin);

    const std::vector<std::string>& ActiveEvents() const { return _activeEvents; }

private:
    std::vector<std::string> _activeEvents;
};
