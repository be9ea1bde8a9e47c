/*
 * Passes run events and ad queries on to optional hooks, testing each slot before calling it so
 * that play works with none installed. The reporting calls drop their arguments without a log line
 * when the slot is empty, while the three ad queries must return something and fall back to a
 * fixed answer. Nothing is stored here beyond the slots themselves.
 */
#include "play/run/RunServices.h"

// Empties the slots one by one, so a hook added to the class needs its own line here or it would
// survive a reset.
void RunServices::Reset() {
    OnJourneyModeStart = nullptr;
    OnClassicModeStart = nullptr;
    OnJourneyLevelLose = nullptr;
    OnClassicModeEnd = nullptr;
    OnJourneyLevelRestart = nullptr;
    OnClassicModeRestart = nullptr;
    IsAnyUnitReady = nullptr;
    IsImmersiveAdsDisabled = nullptr;
    IsDisableAds = nullptr;
    AudioAdOnGameStarted = nullptr;
    ResumeBannerAd = nullptr;
    HighlightMisplay = nullptr;
    RecordScore = nullptr;
    TrackGameOver = nullptr;
    DispatchAchievementQueue = nullptr;
}

void RunServices::CallOnJourneyModeStart(int levelId, int puzzleId, int difficulty) {
    if (OnJourneyModeStart) OnJourneyModeStart(levelId, puzzleId, difficulty);
}
void RunServices::CallOnClassicModeStart() {
    if (OnClassicModeStart) OnClassicModeStart();
}
void RunServices::CallOnJourneyLevelLose(int levelId, int puzzleId, int difficulty) {
    if (OnJourneyLevelLose) OnJourneyLevelLose(levelId, puzzleId, difficulty);
}
void RunServices::CallOnClassicModeEnd(int totalPoints) {
    if (OnClassicModeEnd) OnClassicModeEnd(totalPoints);
}
void RunServices::CallOnJourneyLevelRestart(int levelId, int puzzleId, int difficulty, int completePercent) {
    if (OnJourneyLevelRestart) OnJourneyLevelRestart(levelId, puzzleId, difficulty, completePercent);
}
void RunServices::CallOnClassicModeRestart(int totalPoints) {
    if (OnClassicModeRestart) OnClassicModeRestart(totalPoints);
}
bool RunServices::CallIsAnyUnitReady() { return IsAnyUnitReady ? IsAnyUnitReady() : false; }
// The one query that falls back to true: the question is phrased as "disabled", so true is the
// answer that leaves immersive ads off.
bool RunServices::CallIsImmersiveAdsDisabled() { return IsImmersiveAdsDisabled ? IsImmersiveAdsDisabled() : true; }
bool RunServices::CallIsDisableAds() { return IsDisableAds ? IsDisableAds() : false; }
void RunServices::CallAudioAdOnGameStarted(GameMode mode) {
    if (AudioAdOnGameStarted) AudioAdOnGameStarted(mode);
}
void RunServices::CallResumeBannerAd() {
    if (ResumeBannerAd) ResumeBannerAd();
}
void RunServices::CallHighlightMisplay() {
    if (HighlightMisplay) HighlightMisplay();
}
void RunServices::CallRecordScore(int totalPoints) {
    if (RecordScore) RecordScore(totalPoints);
}
void RunServices::CallTrackGameOver() {
    if (TrackGameOver) TrackGameOver();
}
void RunServices::CallDispatchAchievementQueue() {
    if (DispatchAchievementQueue) DispatchAchievementQueue();
}
