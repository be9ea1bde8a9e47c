/*
 * Loads the app settings once, reads the player's switches and the ad-free mark from preferences,
 * and writes changes straight back. Start and GetAppSettings both lead to Initialise, which parses
 * the review counts and then calls ReadSwitches. A toggle flips its member, stores it and raises
 * its event; sound and vibration also go to ProfileHooks. Best scores and highest levels are not
 * cached but go to preferences on each call.
 */
#include "foundation/profile/ProfileManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "foundation/profile/ProfileHooks.h"
#include "foundation/utils/EnumText.h"

#include <charconv>

namespace Corvend {

namespace {

constexpr const char* SoundKey = "isSoundEnabled";
constexpr const char* MusicKey = "isMusicEnabled";
constexpr const char* VibrationKey = "isVibrationEnabled";
constexpr const char* NotificationKey = "isNotificationEnabled";
constexpr const char* AdFreeKey = "isUserAdFree";

engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

// Design data must hold only numbers and commas; a list with anything else is
// reported and left out whole rather than half-read.
std::vector<int> SplitCounts(const std::string& text, const char* name) {
    std::vector<int> counts;
    size_t begin = 0;
    // The bound includes text.size() so that a trailing comma yields a last empty piece and is
    // refused: "1, 5" gives 1 and 5, while "1,5," gives an empty list. After the final piece begin
    // is size + 1, which ends the loop.
    while (begin <= text.size()) {
        size_t end = text.find(',', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view piece(text.data() + begin, end - begin);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
        int value = 0;
        auto [ptr, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so "5x" reads as 5 without an
        // error; only the ptr test catches the leftover.
        if (piece.empty() || error != std::errc() || ptr != piece.data() + piece.size()) {
            engine::Log::Error(std::string("[ProfileManager] ") + name + " holds '" + std::string(piece) +
                               "', which is not a whole number; the list is ignored");
            return {};
        }
        counts.push_back(value);
        begin = end + 1;
    }
    return counts;
}

// Stored as 0 for on and 1 for off.
void StoreSwitch(const char* key, bool on) {
    Prefs().SetInt(key, on ? 0 : 1);
    Prefs().Save();
}

} // namespace

void ProfileManager::Start() {
    if (!hasInitialised) Initialise();
}

void ProfileManager::OnEnable() { ProfileHooks::CallStartHaptics(); }

void ProfileManager::OnDisable() { ProfileHooks::CallStopHaptics(); }

void ProfileManager::Initialise() {
    // Settings load once per object; a repeated Initialise only rereads the switches.
    if (!appSettings) {
        appSettings = AppSettings::Load();
        if (!appSettings) {
            engine::Log::Error("[ProfileManager] Initialise: the AppSettings asset could not be read; built-in values are used");
            // From here on appSettings holds a value, which ReadSwitches and GetAppSettings
            // dereference without a check.
            appSettings = AppSettings{};
        }
        if (appSettings->showReviewPopupOnLaunch && !appSettings->reviewPopupAppLaunchCount.empty())
            appLaunchReviewSessions = SplitCounts(appSettings->reviewPopupAppLaunchCount, "reviewPopupAppLaunchCount");
        if (appSettings->showReviewPopupOnGameOver && !appSettings->reviewPopupGameOverCount.empty())
            gameOverReviewSessions = SplitCounts(appSettings->reviewPopupGameOverCount, "reviewPopupGameOverCount");
    }
    // Set before ReadSwitches raises its events, so a listener that calls GetAppSettings gets the
    // settings instead of entering Initialise again.
    hasInitialised = true;
    ReadSwitches();
}

void ProfileManager::ReadSwitches() {
    // A missing key reads as 0, which means on, so a new player starts with the switches enabled.
    isMusicEnabled = Prefs().GetInt(MusicKey, 0) == 0;
    isVibrationEnabled = Prefs().GetInt(VibrationKey, 0) == 0;
    isNotificationEnabled = Prefs().GetInt(NotificationKey, 0) == 0;
    isSoundEnabled = Prefs().GetInt(SoundKey, 0) == 0;

    // Only switches stored as off are announced; a listener hears nothing at startup about one
    // that is on.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.Invoke(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.Invoke(false);
    if (!isVibrationEnabled) OnVibrationStatusChangedEvent.Invoke(false);
    // Overrides the player's choice in memory only; the stored preference stays as it was.
    if (!appSettings->enableVibrations) isVibrationEnabled = false;
    if (!isNotificationEnabled) OnNotificationStatusChangedEvent.Invoke(false);

    // The sense is opposite to the switches: 1 means ad-free, and a missing key means not.
    isUserAdFree = Prefs().GetInt(AdFreeKey, 0) == 1;
}

void ProfileManager::ToggleSoundStatus() {
    isSoundEnabled = !isSoundEnabled;
    // Member and store change before the event, so a listener that asks for the state sees the new
    // one.
    StoreSwitch(SoundKey, isSoundEnabled);
    OnSoundStatusChangedEvent.Invoke(isSoundEnabled);
    ProfileHooks::CallOnSettingSound(isSoundEnabled);
}

void ProfileManager::ToggleMusicStatus() {
    isMusicEnabled = !isMusicEnabled;
    StoreSwitch(MusicKey, isMusicEnabled);
    OnMusicStatusChangedEvent.Invoke(isMusicEnabled);
}

void ProfileManager::TogglVibrationStatus() {
    isVibrationEnabled = !isVibrationEnabled;
    StoreSwitch(VibrationKey, isVibrationEnabled);
    OnVibrationStatusChangedEvent.Invoke(isVibrationEnabled);
    ProfileHooks::CallOnSettingVibration(isVibrationEnabled);
}

void ProfileManager::ToggleNotificationStatus() {
    isNotificationEnabled = !isNotificationEnabled;
    StoreSwitch(NotificationKey, isNotificationEnabled);
    OnNotificationStatusChangedEvent.Invoke(isNotificationEnabled);
}

void ProfileManager::SetAppAsAdFree() {
    Prefs().SetInt(AdFreeKey, 1);
    Prefs().Save();
    isUserAdFree = true;
}

const AppSettings& ProfileManager::GetAppSettings() {
    if (!hasInitialised || !appSettings) Initialise();
    // The reference stays valid as long as this object, because loaded settings are not replaced.
    return *appSettings;
}

// The mode's text is part of the stored key, so changing what EnumText returns would cut players
// off from scores saved under the old text.
std::string ProfileManager::BestScoreKey(GameMode gameMode) { return "bestScore_" + EnumText::Name(gameMode); }

std::string ProfileManager::HighestLevelKey(GameMode gameMode) {
    return "highestLevelReached_" + EnumText::Name(gameMode);
}

int ProfileManager::GetBestScore(GameMode gameMode) const { return Prefs().GetInt(BestScoreKey(gameMode), 0); }

// Stores the score without comparing it to the current best, so a lower one replaces a higher one.
void ProfileManager::SetBestScore(int score, GameMode gameMode) {
    Prefs().SetInt(BestScoreKey(gameMode), score);
    Prefs().Save();
}

int ProfileManager::GetHighestLevelReached(GameMode gameMode) const {
    return Prefs().GetInt(HighestLevelKey(gameMode), 0);
}

void ProfileManager::SetHighestLevelReached(int level, GameMode gameMode) {
    Prefs().SetInt(HighestLevelKey(gameMode), level);
    Prefs().Save();
}

} // namespace Corvend
