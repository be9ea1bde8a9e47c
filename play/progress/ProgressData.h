#pragma once

#include "play/goals/GameplayManager.h"
#include "play/goals/ScoreModeMultiplierSpawner.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/PuzzleData.h"
#include "play/shapes/SavedShapeRow.h"
#include "play/shapes/ShapeInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The running game of one mode: the board rows, the offered shapes, the run's
// counters and, for journey and daily runs, the goals with their puzzle and
// the score-multiplier state. The goals, the puzzle and the multiplier state
// are the goal tracker's own objects while the run is live.
class ProgressData {
public:
    using RequirementsMap = GameplayManager::RequirementsMap;

    std::vector<std::string> gridData;
    std::vector<ShapeInfo> currentShapesInfo;
    int32_t score = 0;
    int32_t totalLinesCompleted = 0;
    bool rescueDone = false;
    int32_t totalShapesPlaced = 0;
    LevelupSystem::Data levelupSystemData;
    std::shared_ptr<RequirementsMap> requirementsProgress = std::make_shared<RequirementsMap>();
    std::shared_ptr<LevelDesign::PuzzleData> puzzleData;
    std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner> scoreModeMultiplierSpawner;

    // A copy that shares nothing with this record (what the undo booster keeps).
    ProgressData DeepCopy() const;
    // What the offered row restores from.
    SavedShapeRow ShapeRow() const { return SavedShapeRow{currentShapesInfo, totalShapesPlaced}; }
    // Journey and daily runs restore goals and board only with at least one goal list and the puzzle.
    bool CanRestoreGoals() const { return requirementsProgress && !requirementsProgress->empty() && puzzleData; }
};
