#pragma once

#include "play/levels/LevelupSystem.h"
#include "play/progress/BoardProgress.h"
#include "play/shapes/ShapeInfo.h"

#include <memory>
#include <vector>

class GamePlayUI;

// What an undo takes the run back to, kept as plain values so that taking it at
// every placement costs no text: the board's cells, the offered row with each
// shape's look, and the run counters. Goals, the puzzle and the multiplier state
// are not part of it: an undo leaves them as they are.
class UndoSnapshot {
public:
    std::vector<BoardProgress::SavedCell> cells;
    std::vector<ShapeInfo> currentShapesInfo;
    LevelupSystem::Data levelupSystemData;

    // The run as it stands; none without a run controller.
    static std::unique_ptr<UndoSnapshot> Take(const GamePlayUI& run);
};
