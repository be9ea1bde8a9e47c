#pragma once

#include "engine/core/Math.h"
#include "engine/schedule/Routine.h"
#include "foundation/GameMode.h"
#include "foundation/core/Corvend/Singleton.h"
#include "play/board/BoardLines.h"
#include "play/board/BreakingBlockSet.h"
#include "play/board/GameOverReason.h"
#include "play/levels/LevelupSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Block;
class BoardGenerator;
class BlockShapesController;
class GameModeSettings;

// The board's rules object: its rows, columns and sub-grids, the queries and
// pickers of the other play rules, line detection and clearing, scoring,
// spawning and the revive clear.
class GamePlay : public Corvend::Singleton<GamePlay>, public BoardLines {
public:
    GameMode currentGameMode = GameMode::Mode9x9Normal;
    bool enable3X3 = false;
    // Run when spawned gems land.
    std::function<void()> onGemsSpawned;
    // The board record in force, set by the run controller; none reads as the 9x9 defaults.
    const GameModeSettings* currentModeSettings = nullptr;
    // Found in the scene when not set.
    engine::Weak<BoardGenerator> boardGenerator;
    engine::Weak<BlockShapesController> blockShapesController;

    // Cells per side for a `boardSize` value, sub-grid side for a `subGridSize` value.
    static int BoardCellsPerSide(int boardSizeValue);
    static int SubGridSide(int subGridSizeValue);
    int BoardSize() const { return static_cast<int>(allRows.size()); }
    const GameModeSettings& ModeSettings() const;

    // Board
    void OnBoardGridReady();
    void PrepareBlockGrids();
    const BlockList& GetEntireRow(int rowId) const;
    const BlockList& GetEntireColumn(int columnId) const;
    const BlockList& GetEntireGrid(int gridId) const;
    Block* GetBlock(int rowId, int columnId) const;
    // The empty cell under a world point, found by the grid's arithmetic; null elsewhere.
    Block* GetBlockAtPosition(engine::Vector2 worldPoint) const;
    BlockList GetEmptyBlocks() const;
    Block* GetRandomEmptyBlock() const;
    Block* GetRandomBlockForLadyBug() const;
    // Answers none (an empty optional) when no cell qualifies.
    std::optional<BlockList> GetRandomBlocksForScoreMultiplierBonus(int amount) const;
    std::optional<BlockList> GetRandomBlocksForShakeSkill(int maxAmount) const;
    bool HasBlockForBreakSkill() const;
    bool HasBlockForShakeSkill() const;
    bool BoardGridIsEmpty() const;
    void ResetGame();
    void Enable3X3(bool value) { enable3X3 = value; }

    // Lines and clearing
    bool CanHighlightRow(int rowId) const;
    bool CanHighlightColumn(int columnId) const;
    bool CanHighlightGrid(int gridId) const;
    BlockList GetBreakingBlocksWithNoGemEfx(const BlockList& hittingBlocks) const;
    void GetAllBreakingBlocks(const BlockList& breakingBlocks, int breakReason,
                              BreakingBlockSet& highlightBlocks) const;
    BreakingBlockSet GetBreakingBlocks(const BlockList& hittingBlocks) const;
    int CheckAndHighlightBreakingBlock(const BlockList& hittingBlocks, const std::string& blockSpriteTag);
    void HighlightAllBlocks(BreakingBlockSet& blocks, const std::string& blockSpriteTag, bool highlightEmpty);
    void StopHighlight();
    int CheckAndRemoveBreakingBlock(const BlockList& hittingBlocks, bool checkResetCombo);
    void ClearBlocks(const BreakingBlockSet& blocks, bool checkResetCombo);
    void BreakBlocks(const BlockList& blocks, bool checkResetCombo);

    // Spawning
    void SpawnGem(const std::vector<LevelupSystem::GemData>& gemData);
    void SpawnStar(const BlockList& starBlocks, int amountPerStar);

    // Revive
    void PerfromRescueAction(GameOverReason reason);
    void ClearBoardLinesForRescue();
    std::vector<int> GetMiddleLinesFromGrid(int noOfLines) const;
    void ClearRows(const std::vector<int>& rowIds);
    void ClearColumns(const std::vector<int>& columnIds);

    static constexpr double SpawnCheckDelay = 0.5;
    static constexpr double RescueCellInterval = 0.03;

protected:
    void Awake() override;

private:
    // What the clearing loop hands to the scoring steps.
    struct ClearOutcome {
        int filledCells = 0;
        int gemBonus = 0;
        int collectedGems = 0;
        std::vector<engine::Vector3> pearlPositions;
        BlockList clearedStars;
        int multiplierBonus = 0;
    };

    BoardGenerator* Generator() const;
    BlockShapesController* ShapesController() const;
    void ScoreClear(const ClearOutcome& outcome);
    static void ShowGemBonus(engine::Vector3 position, int bonus);
    static engine::Vector3 GemStartPosition(const LevelupSystem::GemData& gem, const Block& target);
    engine::Routine GemRoutine(std::vector<LevelupSystem::GemData> gems, double checkDelay);
    engine::Routine StarRoutine(BlockList starBlocks, int amountPerStar, double checkDelay);
    engine::Routine RescueLineRoutine(BlockList line);
};
