/*
 * Declares a singleton that caches the player's switches and the app settings. The switch getters
 * and review lists return the cached members as they are, so they are meaningful only after
 * Initialise, which Start or GetAppSettings triggers when needed.
 */
#pragma once

#include "engine/core/Event.h"
#include "foundation/GameMode.h"
#include "foundation/core/Corvend/Singleton.h"
#include "foundation/profile/AppSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvend {

// The player's switches and per-mode bests, kept in the preferences store.
class ProfileManager : public Singleton<ProfileManager> {
public:
    // The events are static, so listeners can subscribe before an instance exists; the argument is
    // true for on.
    static inline engine::Event<bool> OnSoundStatusChangedEvent;
    static inline engine::Event<bool> OnMusicStatusChangedEvent;
    static inline engine::Event<bool> OnVibrationStatusChangedEvent;
    static inline engine::Event<bool> OnNotificationStatusChangedEvent;

    // May be called again: the settings stay as first loaded, while switches that are off are
    // announced again.
    void Initialise();

    bool IsSoundEnabled() const { return isSoundEnabled; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    bool IsNotificationEnabled() const { return isNotificationEnabled; }
    bool HasInitialised() const { return hasInitialised; }

    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void TogglVibrationStatus();
    void ToggleNotificationStatus();

    // Nothing in this class clears the mark once it is set.
    void SetAppAsAdFree();
    bool IsAppAdFree() const { return isUserAdFree; }

    const AppSettings& GetAppSettings();
    // Empty when the launch popup is off, its text is empty or the text was refused as malformed.
    const std::vector<int>& AppLaunchReviewSessions() const { return appLaunchReviewSessions; }
    const std::vector<int>& GameOverReviewSessions() const { return gameOverReviewSessions; }

    int GetBestScore(GameMode gameMode) const;
    void SetBestScore(int score, GameMode gameMode);
    int GetHighestLevelReached(GameMode gameMode) const;
    void SetHighestLevelReached(int level, GameMode gameMode);

    static std::string BestScoreKey(GameMode gameMode);
    static std::string HighestLevelKey(GameMode gameMode);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReadSwitches();

    // Empty until the first Initialise and not reset afterwards.
    std::optional<AppSettings> appSettings;
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isVibrationEnabled = true;
    bool isNotificationEnabled = true;
    bool isUserAdFree = false;
    std::vector<int> appLaunchReviewSessions;
    std::vector<int> gameOverReviewSessions;
    bool hasInitialised = false;
};

} // namespace Corvend
