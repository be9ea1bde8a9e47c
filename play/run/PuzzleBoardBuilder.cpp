/*
 * Turns a puzzle's goals and starting layout into a plan of hives and block placements, without
 * touching a board. Hives come first because they need whole 2x2 areas, then fixed blocks, and
 * both mark their cells in a shared occupancy list. The cells left over are shuffled once and
 * dealt out in order to goal blocks, bombs, stars and plain blocks. When cells run short, the
 * kinds dealt last lose out.
 */
#include "play/run/PuzzleBoardBuilder.h"

#include "engine/platform/Random.h"
#include "foundation/design/DesignData.h"
#include "foundation/utils/EnumText.h"
#include "foundation/utils/Utils.h"
#include "play/board/BlockIdUtils.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

using LevelDesign::LevelMode;

namespace {

// Remote tables may ask for any count; no loop runs longer than the board is big.
int Capped(int wanted, int limit) { return std::clamp(wanted, 0, std::max(0, limit)); }

// Names each 2x2 hive by its top-left corner, which can only lie on a k x k grid, one smaller than
// the board. With side 9, k is 8, and corner 10 means row 1, column 2, so the hive covers cells
// 11, 12, 20 and 21.
void PlanHives(int side, int amount, std::vector<bool>& occupied, PuzzleBoardBuilder::Plan& plan) {
    const int k = side - 1;
    if (k <= 0) return;
    std::vector<bool> excluded(static_cast<size_t>(k * k), false);
    // At most one hive per corner can ever find room.
    const int hives = Capped(amount, k * k);
    for (int d = 1; d <= hives; ++d) {
        std::vector<int> corners;
        for (int corner = 0; corner < k * k; ++corner)
            if (!excluded[static_cast<size_t>(corner)]) corners.push_back(corner);
        // Earlier hives can use up all the room, so the plan may hold fewer than asked for.
        if (corners.empty()) break;
        Utils::Shuffle(corners);
        const int r = corners.front() / k;
        const int c = corners.front() % k;
        PuzzleBoardBuilder::Hive hive{std::to_string(d), {}};
        for (auto [dr, dc] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
            const int cell = (r + dr) * side + (c + dc);
            hive.Cells.push_back(cell);
            occupied[static_cast<size_t>(cell)] = true;
        }
        // Two hives overlap when their corners are at most one row and one column apart, so the
        // chosen corner and its neighbours are ruled out. For corner 10 that is 1 to 3, 9 to 11
        // and 17 to 19.
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                if (r + i >= 0 && r + i < k && c + j >= 0 && c + j < k)
                    excluded[static_cast<size_t>((r + i) * k + (c + j))] = true;
        plan.Hives.push_back(std::move(hive));
    }
}

// R, the random count a random starting board asks for; 0 otherwise.
int PlanInitialShape(int side, const LevelDesign::InitialShape* shape, std::vector<bool>& occupied,
                     PuzzleBoardBuilder::Plan& plan) {
    if (const auto* random = dynamic_cast<const LevelDesign::InitialShapeRandom*>(shape)) {
        const int low = std::min(random->MinCount, random->MaxCount);
        const int high = std::max(random->MinCount, random->MaxCount);
        // The added 1 lets the upper bound itself be drawn: 3 and 5 give Range(3, 6). At INT32_MAX
        // the addition would overflow, so it is left out.
        return engine::Random::Shared().Range(low, high == INT32_MAX ? high : high + 1);
    }
    if (const auto* predefined = dynamic_cast<const LevelDesign::InitialShapePredefined*>(shape)) {
        for (const LevelDesign::InitialBlock& block : predefined->Blocks) {
            if (block.Row < 0 || block.Row >= side || block.Col < 0 || block.Col >= side) continue;
            const int cell = block.Row * side + block.Col;
            // A hive cell keeps its hive, and of two fixed blocks on one cell the first wins.
            if (occupied[static_cast<size_t>(cell)]) continue;
            occupied[static_cast<size_t>(cell)] = true;
            plan.Placements.push_back(
                {cell, BlockID::Block, 0, BlockIdUtils::GetNormalBlockSpriteTagOfColorId(block.ColorId)});
        }
    }
    return 0;
}

} // namespace

PuzzleBoardBuilder::Plan PuzzleBoardBuilder::Build(int side, const LevelDesign::PuzzleData& puzzle,
                                                   const LevelDesign::InitialShape* initialShape) {
    Plan plan;
    if (side <= 0) return plan;
    const int cells = side * side;
    std::vector<bool> occupied(static_cast<size_t>(cells), false);

    if (puzzle.Has(LevelMode::CollectBee) && puzzle.CollectBeeModeConfig)
        PlanHives(side, puzzle.CollectBeeModeConfig->HiveAmount, occupied, plan);

    const int randomCount = PlanInitialShape(side, initialShape, occupied, plan);

    const bool goalCells =
        puzzle.Has(LevelMode::RemoveBlock) || puzzle.Has(LevelMode::TimeBomb) || puzzle.Has(LevelMode::CollectStar);
    // Hives and fixed blocks are already in the plan, so it can be returned as it stands.
    if (!goalCells && puzzle.InitNormalBlocks <= 0 && randomCount <= 0) return plan;

    std::vector<int> free(static_cast<size_t>(cells));
    std::iota(free.begin(), free.end(), 0);
    Utils::Shuffle(free);
    // Erasing keeps the order of the remaining cells, so they stay shuffled.
    std::erase_if(free, [&](int cell) { return occupied[static_cast<size_t>(cell)]; });
    size_t next = 0;
    // Every call moves the shared next index on, so no cell is dealt twice. With 7 cells left, a
    // request for 10 places 7, and a negative amount places none.
    auto take = [&](int amount, BlockID id, int hp, auto spriteTag) {
        const int room = static_cast<int>(free.size() - next);
        for (int i = 0, n = Capped(amount, room); i < n; ++i) plan.Placements.push_back({free[next++], id, hp, spriteTag()});
    };
    auto named = [](BlockID id) { return [id] { return std::string(EnumText::Name(id)); }; };

    if (puzzle.Has(LevelMode::RemoveBlock) && puzzle.RemoveBlockModeConfig && puzzle.RemoveBlockModeConfig->Blocks)
        for (const LevelDesign::BlockConfig& entry : *puzzle.RemoveBlockModeConfig->Blocks)
            if (entry.Amount > 0) take(entry.Amount, BlockID::BlockCollect, entry.Hp, named(BlockID::BlockCollect));
    // For a bomb, the hp slot carries its time.
    if (puzzle.Has(LevelMode::TimeBomb) && puzzle.TimeBombModeConfig && puzzle.TimeBombModeConfig->TimeBombs)
        for (const LevelDesign::TimeBombConfig& entry : *puzzle.TimeBombModeConfig->TimeBombs)
            if (entry.Amount > 0) take(entry.Amount, BlockID::TimeBomb, entry.Time, named(BlockID::TimeBomb));
    if (puzzle.Has(LevelMode::CollectStar)) {
        const int initStars = puzzle.CollectStarModeConfig ? puzzle.CollectStarModeConfig->InitStars : 0;
        // A star goal gets at least one star while a cell is free, even with no config or a count
        // of 0.
        take(std::max(1, initStars), BlockID::Star, 0, named(BlockID::Star));
    }
    // The sprite tag is asked for anew for each plain block.
    take(puzzle.InitNormalBlocks, BlockID::Block, 0, [] { return BlockIdUtils::ToBlockSpriteTag(BlockID::Block); });
    take(randomCount, BlockID::Block, 0, [] { return BlockIdUtils::ToBlockSpriteTag(BlockID::Block); });
    return plan;
}

