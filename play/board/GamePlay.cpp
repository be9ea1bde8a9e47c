/*
 * Runs the rules of the board: it finds complete lines, clears them with the gem effects they set
 * off, scores the clear and places the gems and stars that follow. Once allRows is filled,
 * OnBoardGridReady must derive the columns and sub-grids that the line checks read. A clear goes
 * from the hit cells through GetBreakingBlocks to ClearBlocks and on to ScoreClear, which may
 * start spawn routines. Those wait for a landing and call CheckAndRemoveBreakingBlock, so one move
 * can cascade. The revive clear uses its own routines and bypasses ScoreClear, though stars it
 * respawns can lead back into a scored clear.
 */
#include "play/board/GamePlay.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Transform.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/SaturatingCount.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/Utils.h"
#include "play/board/Block.h"
#include "play/board/BlockIdUtils.h"
#include "play/board/BoardGenerator.h"
#include "play/board/BoardHooks.h"
#include "play/board/CellLocator.h"
#include "play/board/ClearScoring.h"
#include "play/levels/LevelUpNotifyPopup.h"
#include "play/levels/LevelupSystem.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/GameModeSettings.h"
#include "shell/audio/AudioController.h"
#include "shell/audio/UIFeedback.h"
#include "shell/pool/EffectReturnBatch.h"
#include "shell/pool/GemBonusEffect.h"
#include "shell/pool/PoolManager.h"
#include "shell/ui/UIManager.h"

#include <memory>

namespace {

// Shared empty list that lets the line getters return a reference for an id outside the board.
const BlockList NoCells;

bool Classic(GameMode mode) { return mode == GameMode::Mode9x9Normal; }
bool JourneyOrDaily(GameMode mode) { return mode == GameMode::Mode9X9LevelBase || mode == GameMode::DailyPuzzle; }

// Routines hold cells across waits, and a board reset can destroy them meanwhile, so they keep
// weak handles instead of raw pointers.
std::vector<engine::Weak<Block>> WeakCells(const BlockList& cells) {
    return std::vector<engine::Weak<Block>>(cells.begin(), cells.end());
}

// Counterpart of WeakCells for use after a wait: cells that are gone are dropped and the order of
// the rest is kept.
BlockList LiveCells(const std::vector<engine::Weak<Block>>& cells) {
    BlockList live;
    for (const engine::Weak<Block>& cell : cells)
        if (SceneObjects::IsLive(cell.Get())) live.push_back(cell.Get());
    return live;
}

float ScoreMultiplier() { return TilvaroUserData::Instance().ScoreMultiplier.Multiplier(); }

} // namespace

void GamePlay::Awake() {
    Corvend::Singleton<GamePlay>::Awake();
    // Until the stored flag is set, the landing action offers the tutorial. Once it has been
    // shown, the action saves the flag and swaps itself for an empty one, so later gems in this
    // session do nothing extra.
    if (engine::Preferences::Instance().GetInt("gem_tutorial", 0) <= 0) {
        onGemsSpawned = [this] {
            // A tutorial the touch gate kept closed is not seen: the next gems offer it again.
            if (!BoardHooks::CallShowGemTutorial()) return;
            engine::Preferences& prefs = engine::Preferences::Instance();
            prefs.SetInt("gem_tutorial", 1);
            prefs.Save();
            onGemsSpawned = [] {};
        };
    } else {
        onGemsSpawned = [] {};
    }
}

// ---- Board ------------------------------------------------------------------

int GamePlay::BoardCellsPerSide(int boardSizeValue) {
    switch (boardSizeValue) {
    case 0: return 6;
    case 1: return 8;
    case 2: return 9;
    case 3: return 12;
    default: return 9;
    }
}

int GamePlay::SubGridSide(int subGridSizeValue) {
    switch (subGridSizeValue) {
    case 0: return 3;
    case 1: return 4;
    default: return 9;
    }
}

// The fallback is a static object, so the returned reference stays valid after the call.
const GameModeSettings& GamePlay::ModeSettings() const {
    static const GameModeSettings defaults;
    return currentModeSettings != nullptr ? *currentModeSettings : defaults;
}

// Rebuilds what is derived from allRows, so it has to run after the rows change. The first row
// sets the number of columns, and a shorter row simply adds no cell to the columns it does not
// reach.
void GamePlay::OnBoardGridReady() {
    allColumns.clear();
    const size_t columns = allRows.empty() ? 0 : allRows.front().size();
    for (size_t c = 0; c < columns; ++c) {
        BlockList column;
        for (const BlockList& row : allRows)
            if (c < row.size()) column.push_back(row[c]);
        allColumns.push_back(std::move(column));
    }
    PrepareBlockGrids();
    // The highlight list may still point at cells of the previous board.
    highlightingBlocks.clear();
}

// Numbers the sub-grids left to right, then top row to bottom in RowId order, and writes the
// number into each cell. On a 9x9 board with side 3 there are 3 per row, so the cell at row 4,
// column 7 gets 7 / 3 + (4 / 3) * 3 = 2 + 3 = 5.
void GamePlay::PrepareBlockGrids() {
    subGridSize = SubGridSide(static_cast<int>(ModeSettings().subGridSize));
    subGridBlocksPerRow = static_cast<int>(allRows.size()) / subGridSize;
    allGrids.assign(static_cast<size_t>(subGridBlocksPerRow * subGridBlocksPerRow), BlockList{});
    for (const BlockList& row : allRows) {
        for (Block* cell : row) {
            cell->GridId = cell->ColumnId / subGridSize + (cell->RowId / subGridSize) * subGridBlocksPerRow;
            // A sub-grid side larger than the board makes subGridBlocksPerRow 0 and allGrids
            // empty; the check then keeps the cells out of a list that does not exist.
            if (cell->GridId >= 0 && cell->GridId < static_cast<int>(allGrids.size()))
                allGrids[static_cast<size_t>(cell->GridId)].push_back(cell);
        }
    }
}

// The locator is built for this one call, so it works from the rows as they are now.
Block* GamePlay::GetBlockAtPosition(engine::Vector2 worldPoint) const { return CellLocator(allRows).Find(worldPoint); }

// An id outside the board answers the empty list, which AllFilled treats as not complete. The
// reference points into allRows, so do not hold it across a reset or rebuild.
const BlockList& GamePlay::GetEntireRow(int rowId) const {
    return rowId >= 0 && rowId < static_cast<int>(allRows.size()) ? allRows[static_cast<size_t>(rowId)] : NoCells;
}

const BlockList& GamePlay::GetEntireColumn(int columnId) const {
    return columnId >= 0 && columnId < static_cast<int>(allColumns.size()) ? allColumns[static_cast<size_t>(columnId)]
                                                                           : NoCells;
}

const BlockList& GamePlay::GetEntireGrid(int gridId) const {
    return gridId >= 0 && gridId < static_cast<int>(allGrids.size()) ? allGrids[static_cast<size_t>(gridId)] : NoCells;
}

// Null when either index is out of range; a bad row gives an empty list, which then fails the
// column check.
Block* GamePlay::GetBlock(int rowId, int columnId) const {
    const BlockList& row = GetEntireRow(rowId);
    return columnId >= 0 && columnId < static_cast<int>(row.size()) ? row[static_cast<size_t>(columnId)] : nullptr;
}

BlockList GamePlay::GetEmptyBlocks() const {
    BlockList cells;
    for (const BlockList& row : allRows)
        for (Block* cell : row)
            if (cell->IsAvailable()) cells.push_back(cell);
    return cells;
}

namespace {

// Collects in row order, so the pickers below have to shuffle before they take from the front.
template <class Pred>
BlockList Candidates(const std::vector<BlockList>& rows, Pred qualifies) {
    BlockList cells;
    for (const BlockList& row : rows)
        for (Block* cell : row)
            if (qualifies(*cell)) cells.push_back(cell);
    return cells;
}

// No candidates gives an empty optional, whereas an amount of 0 or less gives a present but empty
// list. With 5 candidates, an amount of 3 returns 3 random cells and an amount of 8 returns all 5.
std::optional<BlockList> PickSome(BlockList cells, int amount) {
    if (cells.empty()) return std::nullopt;
    Utils::Shuffle(cells);
    if (amount < static_cast<int>(cells.size())) cells.resize(static_cast<size_t>(std::max(amount, 0)));
    return cells;
}

Block* PickOne(BlockList cells) {
    if (cells.empty()) return nullptr;
    Utils::Shuffle(cells);
    return cells.front();
}

} // namespace

Block* GamePlay::GetRandomEmptyBlock() const {
    return PickOne(Candidates(allRows, [](const Block& cell) { return cell.IsAvailable(); }));
}

Block* GamePlay::GetRandomBlockForLadyBug() const {
    return PickOne(Candidates(allRows, [](const Block& cell) { return cell.IsAvailableForLadyBug(); }));
}

std::optional<BlockList> GamePlay::GetRandomBlocksForScoreMultiplierBonus(int amount) const {
    return PickSome(Candidates(allRows, [](const Block& cell) { return cell.IsAvailableForScoreMultiplierBonus(); }),
                    amount);
}

std::optional<BlockList> GamePlay::GetRandomBlocksForShakeSkill(int maxAmount) const {
    return PickSome(Candidates(allRows, [](const Block& cell) { return cell.IsAvailableForShakeSkill(); }), maxAmount);
}

bool GamePlay::HasBlockForBreakSkill() const {
    for (const BlockList& row : allRows)
        for (const Block* cell : row)
            if (cell->IsAvailableForBreakSkill()) return true;
    return false;
}

bool GamePlay::HasBlockForShakeSkill() const { return HasBlockForBreakSkill(); }

// ScoreClear asks this for the full-grid bonus, which works because ClearBlocks has called Clear
// on its cells by then. A board without rows also counts as empty.
bool GamePlay::BoardGridIsEmpty() const {
    for (const BlockList& row : allRows)
        for (const Block* cell : row)
            if (!cell->IsAvailable()) return false;
    return true;
}

void GamePlay::ResetGame() {
    if (BoardGenerator* generator = Generator()) generator->ResetGame();
    // The cells are going; no list may keep pointing at them.
    allRows.clear();
    allColumns.clear();
    allGrids.clear();
    highlightingBlocks.clear();
    if (BlockShapesController* shapes = ShapesController()) shapes->ResetGame();
}

// A live handle that was set wins. Otherwise the scene is searched on each call, as the result is
// not stored; null means neither gave one, and callers check for it.
BoardGenerator* GamePlay::Generator() const {
    if (BoardGenerator* set = boardGenerator.Get(); SceneObjects::IsLive(set)) return set;
    auto found = SceneObjects::FindLive<BoardGenerator>();
    return found.empty() ? nullptr : found.front();
}

BlockShapesController* GamePlay::ShapesController() const {
    if (BlockShapesController* set = blockShapesController.Get(); SceneObjects::IsLive(set)) return set;
    auto found = SceneObjects::FindLive<BlockShapesController>();
    return found.empty() ? nullptr : found.front();
}

// ---- Lines ------------------------------------------------------------------

namespace {

bool AllFilled(const BlockList& line) {
    // Without this an unknown row, column or sub-grid id would pass as a complete line.
    if (line.empty()) return false;
    for (const Block* cell : line)
        if (!cell->isFilled) return false;
    return true;
}

} // namespace

bool GamePlay::CanHighlightRow(int rowId) const { return AllFilled(GetEntireRow(rowId)); }

bool GamePlay::CanHighlightColumn(int columnId) const { return AllFilled(GetEntireColumn(columnId)); }

bool GamePlay::CanHighlightGrid(int gridId) const { return AllFilled(GetEntireGrid(gridId)); }

// Looks only at lines that pass through the hit cells and adds each complete one once. A cell
// where two lines cross is listed twice: a full row and a full column on 9x9 give 18 entries,
// which GetAllBreakingBlocks reduces to 17.
BlockList GamePlay::GetBreakingBlocksWithNoGemEfx(const BlockList& hittingBlocks) const {
    std::vector<int> rows, columns, grids;
    BlockList result;
    auto taken = [](std::vector<int>& list, int id) {
        for (int t : list)
            if (t == id) return true;
        return false;
    };
    auto take = [&](std::vector<int>& list, int id, bool complete, const BlockList& line) {
        // An incomplete line is not recorded, so another hit cell on it tests it again; a recorded
        // one is not added a second time.
        if (taken(list, id) || !complete) return;
        list.push_back(id);
        result.insert(result.end(), line.begin(), line.end());
    };
    for (const Block* cell : hittingBlocks) {
        if (cell == nullptr) continue;
        if (!taken(rows, cell->RowId)) take(rows, cell->RowId, CanHighlightRow(cell->RowId), GetEntireRow(cell->RowId));
        if (!taken(columns, cell->ColumnId))
            take(columns, cell->ColumnId, CanHighlightColumn(cell->ColumnId), GetEntireColumn(cell->ColumnId));
        // Sub-grids count as lines only while enable3X3 is on.
        if (enable3X3 && !taken(grids, cell->GridId))
            take(grids, cell->GridId, CanHighlightGrid(cell->GridId), GetEntireGrid(cell->GridId));
    }
    return result;
}

// Adds the cells to the set and follows the effect of each newly added one, depth first. Cells
// reached through an effect carry the blockID of the cell that caused it as their reason.
void GamePlay::GetAllBreakingBlocks(const BlockList& breakingBlocks, int breakReason,
                                    BreakingBlockSet& highlightBlocks) const {
    for (Block* cell : breakingBlocks) {
        if (cell == nullptr) continue;
        // A cell reached again keeps the highest reason it has had and is not expanded. This is
        // also what ends the recursion when two gems lie in each other's reach, so the cell must
        // be added before its effect is followed.
        if (BreakingBlockData* entry = highlightBlocks.Find(cell->DictId)) {
            if (entry->breakReason < breakReason) entry->breakReason = breakReason;
            continue;
        }
        highlightBlocks.Add(cell, breakReason);
        // A gem fires once, when it first enters the set.
        GetAllBreakingBlocks(cell->GetBreakingBlocksEffected(currentGameMode), static_cast<int>(cell->blockID),
                             highlightBlocks);
    }
}

BreakingBlockSet GamePlay::GetBreakingBlocks(const BlockList& hittingBlocks) const {
    BreakingBlockSet set;
    // Lines start with reason 1; a cell also hit by an effect whose id is higher ends up with that
    // id.
    GetAllBreakingBlocks(GetBreakingBlocksWithNoGemEfx(hittingBlocks), 1, set);
    return set;
}

int GamePlay::CheckAndHighlightBreakingBlock(const BlockList& hittingBlocks, const std::string& blockSpriteTag) {
    BreakingBlockSet set = GetBreakingBlocks(hittingBlocks);
    HighlightAllBlocks(set, blockSpriteTag, true);
    // Counted after HighlightAllBlocks has taken out the cells that were already lit, so the
    // result is the number of newly lit cells. It drops to 0 when the same preview is repeated.
    return static_cast<int>(set.Count());
}

// Moves the highlight from the old set to the new one while touching only the difference. Cells in
// both stay as they are, cells only in the old set are reset, and cells only in the new set are
// lit. The passed set is changed: it ends up holding just the newly lit cells.
void GamePlay::HighlightAllBlocks(BreakingBlockSet& blocks, const std::string& blockSpriteTag, bool highlightEmpty) {
    // A copy, because the loop erases from highlightingBlocks as it goes.
    const BlockList previous = highlightingBlocks;
    for (Block* cell : previous) {
        if (blocks.Contains(cell->DictId)) {
            blocks.Remove(cell->DictId);
            continue;
        }
        cell->Reset();
        std::erase(highlightingBlocks, cell);
    }
    for (const BreakingBlockData& entry : blocks.Entries()) {
        entry.block->Highlight(blockSpriteTag, highlightEmpty);
        highlightingBlocks.push_back(entry.block);
    }
}

void GamePlay::StopHighlight() {
    for (Block* cell : highlightingBlocks)
        if (SceneObjects::IsLive(cell)) cell->Reset();
    highlightingBlocks.clear();
}

// Ends the preview, then finds and clears the lines through the given cells. The result counts
// cells, including those reached by gem effects, not lines.
int GamePlay::CheckAndRemoveBreakingBlock(const BlockList& hittingBlocks, bool checkResetCombo) {
    StopHighlight();
    BreakingBlockSet set = GetBreakingBlocks(hittingBlocks);
    ClearBlocks(set, checkResetCombo);
    return static_cast<int>(set.Count());
}

// Breaks the given cells without needing a complete line. Available cells are left out, but the
// effects of the others still spread. If nothing is left, ClearBlocks gets an empty set and may
// check the streak.
void GamePlay::BreakBlocks(const BlockList& blocks, bool checkResetCombo) {
    BlockList kept;
    for (Block* cell : blocks)
        if (cell != nullptr && !cell->IsAvailable()) kept.push_back(cell);
    BreakingBlockSet set;
    GetAllBreakingBlocks(kept, 1, set);
    ClearBlocks(set, checkResetCombo);
}

// ---- Clearing and scoring ---------------------------------------------------

void GamePlay::ClearBlocks(const BreakingBlockSet& blocks, bool checkResetCombo) {
    LevelupSystem* levels = LevelupSystem::Instance();
    // Nothing broke, so nothing is scored. The streak is checked only if the caller asks; the
    // spawn routines pass false, so a landing that completes no line does not touch it.
    if (blocks.Empty()) {
        if (checkResetCombo && levels != nullptr) levels->CheckResetCombo();
        return;
    }
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayHapticLight();

    ClearOutcome outcome;
    // The bursts of the cells go back to their pool together.
    std::optional<EffectReturnBatch> bursts;
    if (PoolManager* pools = PoolManager::Instance()) bursts.emplace(*pools);
    for (const BreakingBlockData& entry : blocks.Entries()) {
        Block& cell = *entry.block;
        // The id, position and bonus of a cell are read before its Clear call at the end of the
        // loop.
        const BlockID id = cell.blockID;
        // An empty cell in the set is still cleared but does not count toward the lines.
        if (id != BlockID::Empty) {
            ++outcome.filledCells;
            if (Classic(currentGameMode) && BlockIdUtils::IsGem(id)) {
                const int bonus = levels != nullptr ? levels->GetBonusPoints(id) : 0;
                if (levels != nullptr) levels->IncreaseGemRecord(id, 1);
                // A gem without a bonus shows no effect but is still counted as collected.
                if (bonus > 0) {
                    outcome.gemBonus += bonus;
                    ShowGemBonus(cell.WorldPosition(), bonus);
                }
                ++outcome.collectedGems;
                if (id == BlockID::Pearl) outcome.pearlPositions.push_back(cell.WorldPosition());
            } else if (JourneyOrDaily(currentGameMode)) {
                if (id == BlockID::Star) outcome.clearedStars.push_back(&cell);
                if (id == BlockID::Block)
                    outcome.multiplierBonus = SaturatingCount::Add(outcome.multiplierBonus, cell.GetScoreMultiplierBonus());
            }
        }
        cell.Clear();
    }
    // Closes the batch here instead of at the end of the function, so effects started by
    // ScoreClear fall outside it.
    bursts.reset();
    ScoreClear(outcome);
}

// Display only: the bonus is already in the outcome, so a missing pool or effect costs no points.
void GamePlay::ShowGemBonus(engine::Vector3 position, int bonus) {
    PoolManager* pools = PoolManager::Instance();
    GemBonusEffect* effect = pools != nullptr ? pools->Spawn<GemBonusEffect>("GemBonusEffect") : nullptr;
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(position);
    effect->Show(bonus);
}

// Works out streak, base and points, pays them, then starts what the clear earned. Without a level
// system all of this is skipped, the spawning included, although the cells are already cleared.
void GamePlay::ScoreClear(const ClearOutcome& outcome) {
    LevelupSystem* levels = LevelupSystem::Instance();
    if (levels == nullptr) return;
    const int lines = ClearScoring::LinesOfClear(outcome.filledCells);
    int combo = 0;
    int base = 0;
    int fullBoard = 0;
    if (currentGameMode == GameMode::Mode9X9LevelBase) {
        // Journey passes 1 for the whole clear, however many lines it had; the other modes pass
        // the number of lines.
        combo = levels->ProcessCombo(1);
        const std::string levelId = std::to_string(BoardHooks::CallCurrentLevelId());
        BoardHooks::CallLogEvent("combo_triggered", {{"combo_level", combo}, {"level_id", levelId}});
        if (const Design::DesignData* design = Design::DesignData::Instance()) {
            const RemoteConfigs::ScoreSystemConfig& config = design->JourneyScoreSystemConfig;
            const int factor = config.EnableCombo ? combo : 1;
            if (BoardGridIsEmpty()) {
                fullBoard = config.FullGridClearScore;
                const int count = levels->IncreaseClearGridCount(1);
                BoardHooks::CallLogEvent("full_grid_clear", {{"level_id", levelId}, {"clear_count_in_level", count}});
            }
            base = ClearScoring::JourneyBase(config.BaseScorePerLine, lines, factor);
        } else {
            // Without design data there is neither a streak factor nor a full-grid bonus, just 100
            // for each line.
            base = 100 * lines;
        }
    } else {
        combo = levels->ProcessCombo(lines);
        base = ClearScoring::ClassicBase(lines, combo);
    }

    // A clear of 4 cells rounds to 0 lines and a base of 0. With no gem bonus and a multiplier of
    // 2 it still pays 2 * (0 + 1 + 0) = 2.
    const int points = ClearScoring::Points(ScoreMultiplier(), outcome.gemBonus, lines, base);
    // Scaled and truncated on its own, so the effect can show it apart from the line points.
    const int fullBoardPoints = ClearScoring::FullBoardPoints(fullBoard, ScoreMultiplier());
    BoardHooks::CallShowPointScoreEffect(points, fullBoardPoints, combo, lines);
    if (Corvend::AudioController* audio = Corvend::AudioController::Instance()) audio->PlayLineBreakSound(combo);

    // Remote tuning sets the bonus; a sum past the 32-bit bound stops there.
    const bool leveledUp = levels->IncreaseDirectedPoints(
        SaturatingCount::Add(SaturatingCount::Add(points, outcome.multiplierBonus), fullBoardPoints));
    BlockShapesController* shapes = ShapesController();
    if (leveledUp && shapes != nullptr) shapes->UpdateShapePool();
    if (!outcome.pearlPositions.empty() && shapes != nullptr)
        shapes->ChangeRandomBlockShapeTo1x1(outcome.pearlPositions);
    SpawnGem(levels->GetGemsWillBeSpawned());
    // Only journey and daily clears fill clearedStars, so in classic mode the call returns at
    // once. A completed level gets no new stars.
    if (!BoardHooks::CallLevelCompleted()) SpawnStar(outcome.clearedStars, 3);
    if (Classic(currentGameMode)) {
        BoardHooks::CallTrackEvent("GotMultilines", {lines});
        BoardHooks::CallTrackEvent("GotCombo", {combo});
        BoardHooks::CallTrackEvent("CollectingGems", {outcome.collectedGems});
    }
    if (leveledUp) {
        if (UIManager* ui = UIManager::Instance()) {
            auto data = std::make_shared<LevelUpNotifyPopup::Data>();
            // Read after IncreaseDirectedPoints, which reported the level gain for this clear.
            data->NewLevel = levels->baseData.currentLvl;
            data->SpawnGems = levels->SpawnGems();
            ui->ShowUIGroupOverlay<LevelUpNotifyPopup>(data);
        }
    }
}

// ---- Spawning ---------------------------------------------------------------

void GamePlay::SpawnGem(const std::vector<LevelupSystem::GemData>& gemData) {
    // An empty list must not start the routine, as that would play the earn sound for nothing.
    if (gemData.empty()) return;
    StartRoutine(GemRoutine(gemData, SpawnCheckDelay));
}

void GamePlay::SpawnStar(const BlockList& starBlocks, int amountPerStar) {
    if (starBlocks.empty() || amountPerStar <= 0) return;
    StartRoutine(StarRoutine(starBlocks, amountPerStar, SpawnCheckDelay));
}

// The list is taken by value because the routine outlives the call that started it. It places the
// gems, waits until the first of them lands, runs the landing action, waits checkDelay and then
// checks the lines through the placed cells.
engine::Routine GamePlay::GemRoutine(std::vector<LevelupSystem::GemData> gems, double checkDelay) {
    if (Corvend::AudioController* audio = Corvend::AudioController::Instance()) audio->PlayGemEarnSound();
    auto ready = std::make_shared<bool>(false);
    std::vector<engine::Weak<Block>> placed;
    for (const LevelupSystem::GemData& gem : gems) {
        Block* cell = GetRandomEmptyBlock();
        // With no empty cell left the remaining gems are dropped, while those already placed still
        // get their check.
        if (cell == nullptr) break;
        // Only gems are placed; a record naming anything else is not a placement.
        if (gem.gemId == BlockID::Empty || gem.gemId == BlockID::Block) continue;
        cell->PlaceGem(gem.gemId, GemStartPosition(gem, *cell), [ready] { *ready = true; });
        placed.emplace_back(cell);
    }
    // With nothing placed no callback would set the flag, and the wait below would not end.
    if (placed.empty()) co_return;
    // The frame keeps the flag alive; the condition only borrows it.
    const bool* landed = ready.get();
    co_await engine::WaitUntil([landed] { return *landed; });
    // A copy: the tutorial action replaces itself while it runs.
    if (const std::function<void()> action = onGemsSpawned) action();
    co_await engine::WaitForSeconds(checkDelay);
    // Cells destroyed during the waits are left out. A line completed here goes through the full
    // clear and can spawn again.
    CheckAndRemoveBreakingBlock(LiveCells(placed), false);
}

// Places amountPerStar new stars for each cleared one, starting from its position. The raw star
// pointers are used only before the first wait; after that the routine works with weak handles.
engine::Routine GamePlay::StarRoutine(BlockList starBlocks, int amountPerStar, double checkDelay) {
    // Taken once and shuffled, then walked by the index used + i, so no two stars get the same
    // cell.
    BlockList targets = GetEmptyBlocks();
    Utils::Shuffle(targets);
    const int available = static_cast<int>(targets.size());
    auto ready = std::make_shared<bool>(false);
    std::vector<engine::Weak<Block>> placed;
    int used = 0;
    bool full = false;
    for (Block* star : starBlocks) {
        const engine::Vector3 from = star->WorldPosition();
        for (int i = 0; i < amountPerStar; ++i) {
            // At least three of the cells that were empty stay empty.
            if (used + i >= available - 3) {
                full = true;
                break;
            }
            Block* target = targets[static_cast<size_t>(used + i)];
            target->PlaceStar(from, [ready] { *ready = true; });
            placed.emplace_back(target);
        }
        if (full) break;
        used += amountPerStar;
    }
    // As in GemRoutine, without a placed star the flag would stay false and the wait would not
    // end.
    if (placed.empty()) co_return;
    // The frame keeps the flag alive; the condition only borrows it.
    const bool* landed = ready.get();
    co_await engine::WaitUntil([landed] { return *landed; });
    co_await engine::WaitForSeconds(checkDelay);
    CheckAndRemoveBreakingBlock(LiveCells(placed), false);
}

// ---- Revive -----------------------------------------------------------------

void GamePlay::PerfromRescueAction(GameOverReason reason) {
    // A filled grid gets its lines cleared at once, an exploded bomb goes through the timed
    // sequence below, and TIME_OVER changes nothing on the board. All three send the revive event.
    if (reason == GameOverReason::GRID_FILLED) {
        ClearBoardLinesForRescue();
    } else if (reason == GameOverReason::BOMB_EXPLODED) {
        BlockList exploded;
        for (const BlockList& row : allRows) {
            for (Block* cell : row) {
                if (cell->blockID != BlockID::TimeBomb) continue;
                // hp is tested before ReactiveBomb is called on the same bomb, so the ones that
                // went off are known by their state at the explosion.
                if (cell->hp <= 0) exploded.push_back(cell);
                cell->ReactiveBomb();
            }
        }
        // Both flags go up before the first cell is cleared and come down after 1 second. The line
        // clear starts at 0.5 and needs about 9 * 0.03 = 0.27 seconds on a 9x9 board, so it
        // normally ends before that.
        BoardHooks::CallSetLockCompleteLevel(true);
        BoardHooks::CallSetBlockInput(true);
        for (Block* cell : exploded) cell->Clear();
        Invoke("RescueClearLines", 0.5, [this] { ClearBoardLinesForRescue(); });
        Invoke("RescueUnlock", 1.0, [] {
            BoardHooks::CallSetLockCompleteLevel(false);
            BoardHooks::CallSetBlockInput(false);
        });
    }
    // Sent right away, so after a bomb the lines are still waiting to be cleared when listeners
    // hear it.
    if (Broadcaster* bus = Broadcaster::Instance()) bus->DispatchEvent("ON_USING_REVIVE");
}

// Uses the same indexes for rows and columns, which clears a cross through the middle of the
// board. Three lines each way give a sound count of 6.
void GamePlay::ClearBoardLinesForRescue() {
    const std::vector<int> lines = GetMiddleLinesFromGrid(3);
    ClearRows(lines);
    ClearColumns(lines);
    const int count = 2 * static_cast<int>(lines.size());
    if (count > 0)
        if (Corvend::AudioController* audio = Corvend::AudioController::Instance()) audio->PlayLineBreakSound(count);
}

// On an odd board the lines are centred: 9 cells and 3 lines start at 4 - 1 = 3 and give 3, 4, 5.
// On an even board they lean toward the lower indexes: 8 cells start at 4 - 2 = 2 and give 2, 3,
// 4.
std::vector<int> GamePlay::GetMiddleLinesFromGrid(int noOfLines) const {
    const int n = BoardSize();
    const int first = n % 2 == 1 ? n / 2 - noOfLines / 2 : n / 2 - (noOfLines + 1) / 2;
    std::vector<int> lines;
    // Lines that would fall off a small board are left out, so fewer than noOfLines may come back.
    for (int i = 0; i < noOfLines; ++i)
        if (first + i >= 0 && first + i < n) lines.push_back(first + i);
    return lines;
}

// Starts one routine per row, so the rows empty side by side. The completed lines are reported at
// once, without waiting for the cells.
void GamePlay::ClearRows(const std::vector<int>& rowIds) {
    for (int id : rowIds) StartRoutine(RescueLineRoutine(GetEntireRow(id)));
    BoardHooks::CallAddCompletedLines(static_cast<int>(rowIds.size()));
}

// Runs alongside the row routines during a rescue, so a cell on a crossing is visited by both a
// row and a column routine.
void GamePlay::ClearColumns(const std::vector<int>& columnIds) {
    for (int id : columnIds) StartRoutine(RescueLineRoutine(GetEntireColumn(id)));
    BoardHooks::CallAddCompletedLines(static_cast<int>(columnIds.size()));
}

// Clears one line cell by cell with a short pause after each. The line is copied and turned into
// weak handles, since the board may be reset between two steps.
engine::Routine GamePlay::RescueLineRoutine(BlockList line) {
    const std::vector<engine::Weak<Block>> cells = WeakCells(line);
    std::vector<engine::Weak<Block>> stars;
    for (const engine::Weak<Block>& handle : cells) {
        if (Block* cell = handle.Get(); SceneObjects::IsLive(cell)) {
            // The star is noted before the cell is cleared, because the check depends on its
            // blockID.
            if (cell->blockID == BlockID::Star) stars.emplace_back(cell);
            cell->ClearWithRecueEffect();
        }
        co_await engine::WaitForSeconds(RescueCellInterval);
    }
    // The stars come back only after the whole line is done, three for each one cleared, and only
    // for cells that still exist.
    SpawnStar(LiveCells(stars), 3);
}

// The gem flies from its icon while that object exists; otherwise it starts on the target cell
// itself.
engine::Vector3 GamePlay::GemStartPosition(const LevelupSystem::GemData& gem, const Block& target) {
    if (const engine::GameObject* icon = gem.startPos.Get()) return icon->GetTransform().Position();
    return target.WorldPosition();
}
