#pragma once

#include "engine/platform/Random.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/GameplayUtils.h"
#include "play/levels/LevelDesign.h"
#include "play/run/PuzzleBoardBuilder.h"

#include <climits>

namespace fuzz {

// What the game does with freshly loaded level tables when a journey level
// starts: look the level and its puzzle up, work out the difficulty, build
// the goals and plan the starting board; for the first levels of the table.
inline void StartLevels(const LevelDesign::LevelDesign& store) {
    constexpr size_t StartedLevels = 12;
    engine::Random::Shared().Seed(7);
    TilvaroUserData player;
    const int steps = static_cast<int>(store.ShapeSpawnDifficulties.size());
    for (int level : {INT_MIN, -3, 0, 1, 2, static_cast<int>(store.Levels.size()), INT_MAX}) store.GetLevelData(level);
    for (int id : {INT_MIN, 0, 1, static_cast<int>(store.Puzzles.size()) + 1, INT_MAX}) store.GetPuzzleData(id);
    for (size_t row = 0; row < store.Levels.size() && row < StartedLevels; ++row) {
        const LevelDesign::LevelData& level = store.Levels[row];
        for (int index : {INT_MIN, -1, 0, 3, INT_MAX}) {
            player.CurrentDifficultyIndex = index;
            GameplayUtils::GetDifficultyOfLevel(&level, &player, steps);
        }
        std::optional<LevelDesign::PuzzleData> puzzle = store.GetPuzzleData(level.PuzzleId);
        if (!puzzle) continue;
        const GameplayManager::RequirementsMap goals = GameplayManager::BuildRequirements(*puzzle);
        GameplayManager::CompletePercentOf(goals);
        player.CurrentDifficultyIndex = 0;
        const int difficulty = GameplayUtils::GetDifficultyOfLevel(&level, &player, steps);
        std::unique_ptr<LevelDesign::InitialShape> board;
        if (!puzzle->InitialShapeConfig.InitialShapeId.empty())
            board = store.GetInitialShape(puzzle->InitialShapeConfig.InitialShapeId, difficulty);
        PuzzleBoardBuilder::Build(9, *puzzle, board.get());
    }
    for (const auto& entry : store.InitialShapesConfig.InitialShapesRandomShape)
        for (int difficulty : {INT_MIN, 1, INT_MAX}) store.GetInitialShape(entry.Id, difficulty);
    for (int difficulty : {INT_MIN, 0, 1, 4, INT_MAX}) store.GetInitialShape("random", difficulty);
}

} // namespace fuzz
