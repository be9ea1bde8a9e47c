/*
 * Keeps a few integers in the shared preferences store, each under its own key. Nothing is cached
 * here, so a getter asks the store on each call.
 */
#include "foundation/utils/DataHelper.h"

#include "engine/platform/Preferences.h"

namespace {
// Changing a key's spelling would orphan the values already stored under it.
constexpr const char* CountDownShowPopupRatingKey = "COUNT_DOWN_SHOW_POPUP_RATING";
constexpr const char* PlayingLevelKey = "PlayingLevel";
constexpr const char* CurrentGameModeKey = "CurrentGameMode";
} // namespace

int DataHelper::CountDownShowPopupRating() {
    return engine::Preferences::Instance().GetInt(CountDownShowPopupRatingKey, 0);
}

void DataHelper::SetCountDownShowPopupRating(int value) {
    engine::Preferences::Instance().SetInt(CountDownShowPopupRatingKey, value);
}

void DataHelper::SetPlayingLevel(int value) { engine::Preferences::Instance().SetInt(PlayingLevelKey, value); }

GameMode DataHelper::CurrentGameMode() {
    return static_cast<GameMode>(engine::Preferences::Instance().GetInt(CurrentGameModeKey, 0));
}

// Stored as the enumerator's number, so renumbering GameMode would change what saved values mean.
void DataHelper::SetCurrentGameMode(GameMode value) {
    engine::Preferences::Instance().SetInt(CurrentGameModeKey, static_cast<int>(value));
}
