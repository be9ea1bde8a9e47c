#pragma once

#include "engine/core/HookSlot.h"
#include "engine/core/Object.h"
#include "foundation/GameMode.h"
#include "foundation/core/Common/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EventPopupConfig;
class FIAMManager;
struct ImageOnlyPopupData;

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
    // When the home screen starts: the due event popups, one at a time, the
    // re-show of one stored campaign, then the loyalty introduction.
    void CheckAndShowEventPopups();
    // Shows again the first stored campaign whose "RepresentAfterXLevels"
    // interval of games has come round since it was last shown or received.
    void CheckAndRepresentFIAMMessagePopup();
    void HandleNewImageOnlyMessageReceived(const ImageOnlyPopupData& data);
    const std::map<std::string, int>& FiamPopupLastGameplayCountShown() const { return _fiamPopupLastGameplayCountShown; }

    const std::vector<std::string>& ActiveEvents() const { return _activeEvents; }
    const std::vector<std::unique_ptr<EventPopupConfig>>& PopupConfigs() const { return _popupConfigs; }

protected:
    void Init() override;

private:
    // Registers with the in-app message manager of this run, once it exists.
    void EnsureFIAMRegistration();

    std::vector<std::string> _activeEvents;
    std::map<std::string, int> _fiamPopupLastGameplayCountShown;
    engine::Weak<FIAMManager> registeredManager;
    uint64_t fiamRegistration = 0;
    std::vector<std::unique_ptr<EventPopupConfig>> _popupConfigs;
};
