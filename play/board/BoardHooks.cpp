/*
 * Forwards the board's requests to whichever functions are installed in the static slots, testing
 * each slot before calling it. The slots are shared by the whole program, so a handler stays
 * installed until it is replaced or Reset empties them.
 */
#include "play/board/BoardHooks.h"

// A slot added to the class needs a line here as well, or its handler outlives the reset.
void BoardHooks::Reset() {
    LogEvent = nullptr;
    TrackEvent = nullptr;
    CurrentLevelId = nullptr;
    LevelCompleted = nullptr;
    SetLockCompleteLevel = nullptr;
    OnBombExploded = nullptr;
    ShowPointScoreEffect = nullptr;
    SetBlockInput = nullptr;
    AddCompletedLines = nullptr;
    ShowGemTutorial = nullptr;
    TryShowGemTutorial = nullptr;
}

void BoardHooks::CallLogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params) {
    if (LogEvent) LogEvent(name, params);
}

void BoardHooks::CallTrackEvent(const std::string& eventName, const std::vector<int>& values) {
    if (TrackEvent) TrackEvent(eventName, values);
}

int BoardHooks::CallCurrentLevelId() { return CurrentLevelId ? CurrentLevelId() : 0; }

bool BoardHooks::CallLevelCompleted() { return LevelCompleted ? LevelCompleted() : false; }

void BoardHooks::CallSetLockCompleteLevel(bool locked) {
    if (SetLockCompleteLevel) SetLockCompleteLevel(locked);
}

void BoardHooks::CallOnBombExploded(Block& cell) {
    if (OnBombExploded) OnBombExploded(cell);
}

void BoardHooks::CallShowPointScoreEffect(int points, int fullBoardPoints, int combo, int lines) {
    if (ShowPointScoreEffect) ShowPointScoreEffect(points, fullBoardPoints, combo, lines);
}

void BoardHooks::CallSetBlockInput(bool blocked) {
    if (SetBlockInput) SetBlockInput(blocked);
}

void BoardHooks::CallAddCompletedLines(int lines) {
    if (AddCompletedLines) AddCompletedLines(lines);
}

// The plain hook reports no result, so it counts as opened, and so does having neither hook. Only
// TryShowGemTutorial can answer false.
bool BoardHooks::CallShowGemTutorial() {
    if (TryShowGemTutorial) return TryShowGemTutorial();
    if (ShowGemTutorial) ShowGemTutorial();
    return true;
}
