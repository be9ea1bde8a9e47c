#pragma once

#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/BoardHooks.h"
#include "play/boosters/BoosterHooks.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/progress/ProgressHooks.h"
#include "play/run/GamePlayUI.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"
#include "play/shapes/ShapeHooks.h"
#include "play/tutorial/GamePlayUI.h"

namespace run_tests {

// What a run leaves in the process for the next test: the stores it loads and
// every hook play code calls out through, back to their defaults.
struct RunTestState {
    // The player record and the daily puzzle, read again from the data folder on next use.
    static void ResetPlayer() {
        TilvaroUserData::ResetInstanceForTests();
        DailyPuzzleDataManager::ResetInstanceForTests();
    }
    static void ResetHooks() {
        BoardHooks::Reset();
        BoosterHooks::Reset();
        LevelupSystemHooks::Reset();
        ShapeHooks::Reset();
        GoalHooks::Reset();
        ProgressHooks::Reset();
        RunScreens::Reset();
        RunServices::Reset();
        GamePlayUI::ResetEvents();
        Corvend::Tutorial::GamePlayUI::ResetEvents();
    }
    // The player, the level-design store and the hooks.
    static void ResetAll() {
        ResetPlayer();
        LevelDesign::LevelDesign::ResetInstanceForTests();
        ResetHooks();
    }
};

} // namespace run_tests
