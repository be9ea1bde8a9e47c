#pragma once

#include "foundation/GameMode.h"

// A few integers kept in the preferences store rather than in the player record.
class DataHelper {
public:
    // Wins left before the rate-us prompt may show again ("COUNT_DOWN_SHOW_POPUP_RATING", 0).
    static int CountDownShowPopupRating();
    static void SetCountDownShowPopupRating(int value);

    // The journey level whose own scene is being opened ("PlayingLevel"); nothing reads it.
    static void SetPlayingLevel(int value);

    // The mode the play scene is opened for ("CurrentGameMode", 0 = Tutorial).
    static GameMode CurrentGameMode();
    static void SetCurrentGameMode(GameMode value);
};
