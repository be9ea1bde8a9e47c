#pragma once

#include "play/levels/LevelData.h"
#include "play/levels/ShapeSpawnDifficultyAdjustment.h"

class TilvaroUserData;

// Difficulty of journey and daily runs.
class GameplayUtils {
public:
    // 1-based difficulty step of a level for the current player: the level's
    // base step moved by the player's index, within 1 .. steps (1 without a record).
    static int GetDifficultyOfLevel(const LevelDesign::LevelData* levelData);
    static int GetDifficultyOfLevel(const LevelDesign::LevelData* levelData, const TilvaroUserData* record,
                                    int difficultySteps);

    // Streaks and the difficulty index after a journey level ends. A win
    // raises the index every `Wins` consecutive wins, capped at
    // difficultyAmount - 1; a loss lowers it every `Loses` consecutive losses,
    // never below 0. Not saved here.
    static void RecordJourneyWin(TilvaroUserData& record,
                                 const LevelDesign::ShapeSpawnDifficultyAdjustment& adjustment,
                                 int difficultyAmount);
    static void RecordJourneyLoss(TilvaroUserData& record,
                                  const LevelDesign::ShapeSpawnDifficultyAdjustment& adjustment);
};
