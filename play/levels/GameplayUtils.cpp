/*
 * Works out the difficulty step of a level and moves the player's difficulty index as journey
 * levels are won or lost. The index stored by the two Record methods is the one
 * GetDifficultyOfLevel later adds to the level's base step.
 */
#include "play/levels/GameplayUtils.h"

#include "foundation/userdata/SaturatingCount.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/levels/LevelDesign.h"

#include <algorithm>

int GameplayUtils::GetDifficultyOfLevel(const LevelDesign::LevelData* levelData) {
    // The upper limit is the number of loaded difficulty rows, so a remote table of another length
    // changes it.
    return GetDifficultyOfLevel(levelData, &TilvaroUserData::Instance(),
                                static_cast<int>(LevelDesign::LevelDesign::Instance().ShapeSpawnDifficulties.size()));
}

// A base step of 3 with index 2 gives 3 - 1 + 2 = 4, or 3 if only three steps exist. Without level
// data the index alone decides.
int GameplayUtils::GetDifficultyOfLevel(const LevelDesign::LevelData* levelData, const TilvaroUserData* record,
                                        int difficultySteps) {
    if (record == nullptr) return 1;
    // In 64 bits: the level row is remote data and the index comes from the save file.
    const int64_t a = (levelData ? int64_t{levelData->DefaultShapeSpawnDifficulty} - 1 : 0) + record->CurrentDifficultyIndex;
    if (a < 1) return 1;
    return static_cast<int>(std::min<int64_t>(a, difficultySteps));
}

void GameplayUtils::RecordJourneyWin(TilvaroUserData& record,
                                     const LevelDesign::ShapeSpawnDifficultyAdjustment& adjustment,
                                     int difficultyAmount) {
    // Streaks and index come from the save file; at a bound they stop rather than wrap.
    record.WinStreak = SaturatingCount::Add(record.WinStreak, 1);
    // Clearing the opposite streak is what makes the counts consecutive.
    record.LoseStreak = 0;
    // The test above 0 also guards the modulo against division by zero. With Wins 3, streaks 3, 6
    // and 9 raise the index; with five steps it stops at 4.
    if (adjustment.Wins > 0 && record.WinStreak % adjustment.Wins == 0)
        record.CurrentDifficultyIndex =
            std::min(SaturatingCount::Add(record.CurrentDifficultyIndex, 1), std::max(difficultyAmount - 1, 0));
}

void GameplayUtils::RecordJourneyLoss(TilvaroUserData& record,
                                      const LevelDesign::ShapeSpawnDifficultyAdjustment& adjustment) {
    record.WinStreak = 0;
    record.LoseStreak = SaturatingCount::Add(record.LoseStreak, 1);
    // The streak is not cleared after a step down, so with Loses 2 the index drops at losses 2, 4
    // and 6 in a row.
    if (adjustment.Loses > 0 && record.LoseStreak % adjustment.Loses == 0)
        record.CurrentDifficultyIndex = std::max(SaturatingCount::Subtract(record.CurrentDifficultyIndex, 1), 0);
}
