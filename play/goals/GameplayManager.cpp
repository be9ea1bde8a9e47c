/*
 * Tracks the goals of the level in play, advances them from board events and carries out the steps
 * of a win or loss. Bus events enter through OnEvent: placements move ladybugs and add points,
 * broken cells raise progress, and a completion check follows. levelCompleted is set before the
 * win steps start, so they run once, while lockCompleteLevel holds a win back until it is
 * released. Goals and multiplier spawner sit behind shared pointers, so a record can hold the same
 * objects. Creatures are held weakly and go back to their pools before new goals are set.
 */
#include "play/goals/GameplayManager.h"

#include "engine/core/Log.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/SkillButtonID.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/Block.h"
#include "play/board/BlockData.h"
#include "play/board/BlockIdUtils.h"
#include "play/board/BoardHooks.h"
#include "play/board/GamePlay.h"
#include "play/creatures/Hive.h"
#include "play/creatures/LadyBug.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/daily/DailyPuzzleWinPopup.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/GameplayUtils.h"
#include "play/levels/GemDesignIds.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystem.h"
#include "play/run/RunServices.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "shell/pool/PoolManager.h"
#include "shell/ui/UIManager.h"
#include "shell/localization/LocalizationExtentions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using LevelDesign::LevelMode;

namespace {

constexpr const char* BlockBreak = "ON_BLOCK_BREAK";
constexpr const char* FinishPlacing = "ON_FINISH_PLACING_BLOCK";
constexpr const char* UsingSkill = "ON_USING_SKILL";

// Journey and daily runs play goals; every other mode plays by the classic rules.
bool PlaysGoals(GameMode mode) { return mode == GameMode::Mode9X9LevelBase || mode == GameMode::DailyPuzzle; }

// Whether a gem goal's design id names this gem (the Ruby variants count as Ruby).
bool IsGemOfDesignId(BlockID gem, const std::string& designId) {
    // The design id is turned into a block id and the gem into its bonus id before they are
    // compared. BlockID::Block is refused, so a design id that maps to it matches no gem.
    const BlockID designed = GemDesignIds::ToBlockID(designId);
    return designed != BlockID::Block && designed == BlockIdUtils::ToBonusId(gem);
}

template <class Entries>
int SumAmounts(const std::optional<Entries>& entries) {
    // Adds in 64 bits and clamps at the end: two amounts of 2000000000 give 2147483647 instead of
    // wrapping. A missing list gives 0.
    int64_t sum = 0;
    if (entries)
        for (const auto& entry : *entries) sum += entry.Amount;
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace

void GameplayManager::Awake() { SingletonComponent<GameplayManager>::Awake(); }

// Bus subscription and board hooks follow the enabled state together, so a disabled manager gets
// neither events nor hook calls.
void GameplayManager::OnEnable() {
    if (Broadcaster* bus = Broadcaster::Instance()) bus->AddSubscriber(this);
    InstallBoardHooks();
}

void GameplayManager::OnDisable() {
    if (Broadcaster* bus = Broadcaster::Instance()) bus->RemoveSubscriber(this);
    RemoveBoardHooks();
}

void GameplayManager::OnDestroy() { SingletonComponent<GameplayManager>::OnDestroy(); }

void GameplayManager::InstallBoardHooks() {
    // The hooks are static and can outlive this component, so they capture a weak handle and
    // resolve it on each call. With no live manager the level id reads as 0 and the level as not
    // completed, and the other two hooks do nothing.
    engine::Weak<GameplayManager> self(this);
    BoardHooks::CurrentLevelId = [self] {
        GameplayManager* goals = self.Get();
        return SceneObjects::IsLive(goals) ? goals->CurrentLevelId() : 0;
    };
    BoardHooks::LevelCompleted = [self] {
        GameplayManager* goals = self.Get();
        return SceneObjects::IsLive(goals) && goals->LevelCompleted();
    };
    BoardHooks::SetLockCompleteLevel = [self](bool locked) {
        if (GameplayManager* goals = self.Get(); SceneObjects::IsLive(goals)) goals->SetLockCompleteLevel(locked);
    };
    BoardHooks::OnBombExploded = [self](Block& cell) {
        if (GameplayManager* goals = self.Get(); SceneObjects::IsLive(goals)) goals->OnBombExploded(cell);
    };
}

void GameplayManager::RemoveBoardHooks() {
    BoardHooks::CurrentLevelId = nullptr;
    BoardHooks::LevelCompleted = nullptr;
    BoardHooks::SetLockCompleteLevel = nullptr;
    BoardHooks::OnBombExploded = nullptr;
}

// Prefers the assigned reference and searches the scene when it is unset or no longer live. The
// result can be null, so callers have to check it.
LevelupSystem* GameplayManager::Levels() const {
    if (LevelupSystem* set = levelupSystem.Get(); SceneObjects::IsLive(set)) return set;
    auto found = SceneObjects::FindLive<LevelupSystem>();
    return found.empty() ? nullptr : found.front();
}

// ---- Goals ----

GameplayManager::RequirementsMap GameplayManager::BuildRequirements(const LevelDesign::PuzzleData& puzzle) {
    // The map has a key for exactly those modes the puzzle has, and other methods use a missing
    // key to tell that a goal kind isn't played. When a mode's config is missing, the single-goal
    // kinds get a goal of 0, while ladybugs and gems get an empty list.
    RequirementsMap built;
    if (puzzle.Has(LevelMode::Score))
        built[LevelMode::Score].push_back({ScoreRequirementID, 0, puzzle.ScoreModeConfig ? puzzle.ScoreModeConfig->Score : 0});
    if (puzzle.Has(LevelMode::RemoveBlock)) {
        // The separate amounts become one shared goal: 10 of one block and 15 of another make a
        // single goal of 25.
        const int goal = puzzle.RemoveBlockModeConfig ? SumAmounts(puzzle.RemoveBlockModeConfig->Blocks) : 0;
        built[LevelMode::RemoveBlock].push_back({RemoveBlockRequirementID, 0, goal});
    }
    if (puzzle.Has(LevelMode::LadyBug)) {
        auto& goals = built[LevelMode::LadyBug];
        if (puzzle.LadyBugModeConfig && puzzle.LadyBugModeConfig->LadyBugs)
            for (const auto& bug : *puzzle.LadyBugModeConfig->LadyBugs) goals.push_back({bug.Id, 0, bug.Amount});
    }
    if (puzzle.Has(LevelMode::CollectGem)) {
        auto& goals = built[LevelMode::CollectGem];
        if (puzzle.CollectGemModeConfig && puzzle.CollectGemModeConfig->Gems)
            for (const auto& gem : *puzzle.CollectGemModeConfig->Gems) goals.push_back({gem.Id, 0, gem.Amount});
    }
    if (puzzle.Has(LevelMode::TimeBomb)) {
        const int goal = puzzle.TimeBombModeConfig ? SumAmounts(puzzle.TimeBombModeConfig->TimeBombs) : 0;
        built[LevelMode::TimeBomb].push_back({TimeBombRequirementID, 0, goal});
    }
    if (puzzle.Has(LevelMode::CollectStar))
        built[LevelMode::CollectStar].push_back(
            {CollectStarRequirementID, 0, puzzle.CollectStarModeConfig ? puzzle.CollectStarModeConfig->AmountRequired : 0});
    if (puzzle.Has(LevelMode::CollectBee))
        built[LevelMode::CollectBee].push_back(
            {CollectBeeRequirementID, 0, puzzle.CollectBeeModeConfig ? puzzle.CollectBeeModeConfig->BeeRequired : 0});
    return built;
}

void GameplayManager::SetLevelRequirements(GameMode mode, std::optional<LevelDesign::LevelData> level,
                                           std::optional<LevelDesign::PuzzleData> puzzle,
                                           std::optional<Gameplay::ScoreModeMultiplierSpawnerConfig> multiplierConfig) {
    // Has to come first, because it replaces both the spawner and the goal map that are filled
    // below.
    CleanUp();
    currentGameMode = mode;
    levelData = std::move(level);
    puzzleData = puzzle ? std::make_shared<LevelDesign::PuzzleData>(std::move(*puzzle)) : nullptr;
    scoreModeMultiplierSpawner->Init(std::move(multiplierConfig));
    // Without a puzzle the map stays empty, which is the normal state for modes that don't play
    // goals.
    if (puzzleData) *requirements = BuildRequirements(*puzzleData);
}

void GameplayManager::SetLevelRequirements(GameMode mode, std::optional<LevelDesign::LevelData> level,
                                           std::shared_ptr<LevelDesign::PuzzleData> puzzle,
                                           std::shared_ptr<RequirementsMap> requirementsProgress,
                                           std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner> spawner) {
    // Takes over the caller's goal map and spawner, so later progress is visible to whoever else
    // holds them. The arguments are held by value and therefore survive CleanUp even if they are
    // this manager's own objects. A null one leaves the fresh object in place.
    CleanUp();
    currentGameMode = mode;
    levelData = std::move(level);
    puzzleData = std::move(puzzle);
    if (requirementsProgress) requirements = std::move(requirementsProgress);
    if (spawner) scoreModeMultiplierSpawner = std::move(spawner);
    // The goals taken over may already have progress, so listeners are told at once.
    GoalHooks::CallUpdateRequirements();
}

void GameplayManager::CleanUp() {
    ReturnCreatures();
    // New objects rather than cleared ones: a record still holding the old ones keeps them.
    requirements = std::make_shared<RequirementsMap>();
    scoreModeMultiplierSpawner = std::make_shared<Gameplay::ScoreModeMultiplierSpawner>();
}

// An empty map counts as completed. Callers therefore test PlaysGoals first, or a classic run
// would be won at its first check.
bool GameplayManager::IsLevelCompleted() const {
    for (const auto& [kind, goals] : *requirements)
        for (const Requirements& goal : goals)
            if (!goal.IsMet()) return false;
    return true;
}

int GameplayManager::CompletePercentOf(const RequirementsMap& goals) {
    // Sums all goals before dividing, so larger goals weigh more: 0 of 3 and 5 of 5 make 5 of 8,
    // which is 62.5 and rounds to 62.
    int64_t progress = 0;
    int64_t goal = 0;
    for (const auto& [kind, list] : goals)
        for (const Requirements& entry : list) {
            progress += entry.Progress;
            goal += entry.Goal;
        }
    // No goals, or goals that add up to 0, read as 0 percent and keep the division valid.
    if (goal == 0) return 0;
    const float percent = static_cast<float>(progress) * 100.0f / static_cast<float>(goal);
    // Nearest, ties to even (the default rounding mode).
    return static_cast<int>(std::nearbyint(percent));
}

int GameplayManager::CompletePercent() const { return CompletePercentOf(*requirements); }

int GameplayManager::CurrentDifficulty() const {
    return GameplayUtils::GetDifficultyOfLevel(levelData ? &*levelData : nullptr);
}

std::string GameplayManager::HiveIdOf(const Block& cell) const {
    // Searches the cells of the hives one by one; a cell that belongs to none gives an empty
    // string.
    for (const auto& [id, cells] : hiveCells)
        for (const auto& handle : cells)
            if (handle.Get() == &cell) return id;
    return {};
}

void GameplayManager::ReturnCreatures() {
    for (auto& [id, handle] : ladyBugs)
        if (LadyBug* bug = handle.Get(); SceneObjects::IsLive(bug)) {
            // ReturnPool leaves IsAlive as it is, so it is cleared here; a pooled bug must not
            // pass for one in play.
            bug->IsAlive = false;
            bug->ReturnPool();
        }
    ladyBugs.clear();
    ReturnHives();
}

void GameplayManager::ReturnHives() {
    for (const engine::Weak<Hive>& handle : hives)
        if (Hive* hive = handle.Get(); SceneObjects::IsLive(hive)) hive->ReturnPool();
    hives.clear();
    // A pooled hive may cover other cells later; these cells must not keep it.
    for (const auto& [id, cells] : hiveCells)
        for (const engine::Weak<Block>& handle : cells)
            if (Block* cell = handle.Get()) cell->hive = nullptr;
    hiveCells.clear();
}

void GameplayManager::CreateHives(const HiveMap& created) {
    // The earlier hives go first, because this also detaches their cells and empties hiveCells
    // before it is filled again.
    ReturnHives();
    PoolManager* pools = PoolManager::Instance();
    engine::Weak<GameplayManager> self(this);
    for (const auto& [id, group] : created) {
        std::vector<Block*> cells;
        for (Block* cell : group)
            if (cell != nullptr) cells.push_back(cell);
        // A hive that found no room has no place on the board.
        if (cells.empty()) continue;

        // The hive is placed at the average position of its cells: cells at x 0, 1 and 2 put it at
        // x 1. The empty check above keeps the divisor above zero.
        engine::Vector3 centre;
        for (Block* cell : cells) centre = centre + cell->WorldPosition();
        centre = centre * (1.0f / static_cast<float>(cells.size()));

        // No pool: the cells still hold the hive content, but no bee comes from them.
        Hive* hive = pools != nullptr ? pools->Spawn<Hive>(HivePoolId) : nullptr;
        if (hive != nullptr) {
            hive->GetTransform().SetPosition(centre);
            // Hive::Shake invokes this callback, which is how a shaken hive becomes progress on
            // the bee goal.
            hive->Init(id, [self](Hive* shaken) {
                if (GameplayManager* goals = self.Get(); SceneObjects::IsLive(goals)) goals->OnCreateBeeFromHive(shaken);
            });
            hives.emplace_back(hive);
        }
        // Filled even when no hive was spawned, so HiveIdOf still finds the id of these cells.
        auto& held = hiveCells[id];
        for (Block* cell : cells) {
            // A restored cell already holds the hive content with its saved hit points.
            if (cell->blockID != BlockID::Hive)
                cell->PlaceHive(hive);
            else
                cell->hive = hive;
            held.emplace_back(cell);
        }
    }
}

void GameplayManager::UpdateLadyBugs() {
    // Gives the bugs of unmet goals a new cell, spawning one where a goal has none. The map holds
    // one bug per goal id, so a goal of 3 is worked off one bug after another.
    auto found = requirements->find(LevelMode::LadyBug);
    if (found == requirements->end()) return;
    GamePlay* board = GamePlay::Instance();
    PoolManager* pools = PoolManager::Instance();
    engine::Weak<GameplayManager> self(this);
    for (const Requirements& goal : found->second) {
        auto held = ladyBugs.find(goal.ID);
        if (held != ladyBugs.end()) {
            LadyBug* bug = held->second.Get();
            // An entry whose bug was caught or is no longer live is dropped, so that a replacement
            // can be spawned below.
            if (!SceneObjects::IsLive(bug) || !bug->IsAlive) {
                ladyBugs.erase(held);
                // Erasing invalidates the iterator, and the lookup below relies on end() to mean
                // that there is no bug.
                held = ladyBugs.end();
            }
        }
        // A met goal spawns nothing more, but its outdated entry has already been removed above.
        if (goal.IsMet()) continue;

        LadyBug* bug = held != ladyBugs.end() ? held->second.Get() : nullptr;
        if (bug == nullptr) {
            bug = pools != nullptr ? pools->Spawn<LadyBug>(goal.ID) : nullptr;
            if (bug == nullptr) continue;
            bug->Init(goal.ID, [self](LadyBug* caught) {
                if (GameplayManager* goals = self.Get(); SceneObjects::IsLive(goals)) goals->OnLadyBugCleared(caught);
            });
            // Stored before a target is looked for, so a bug that finds no cell now is kept and
            // tried again at the next update.
            ladyBugs[goal.ID] = bug;
            // A new bug starts over a random empty cell and makes its first flight from there.
            // With no empty cell it flies from the position it already has.
            if (Block* empty = board != nullptr ? board->GetRandomEmptyBlock() : nullptr)
                bug->GetTransform().SetPosition(empty->WorldPosition());
        }
        Block* target = board != nullptr ? board->GetRandomBlockForLadyBug() : nullptr;
        if (target == nullptr) {
            engine::Log::Error(NoBlockForLadyBugText);
            continue;
        }
        bug->MoveToBlock(target);
    }
}

// ---- Progress ----

void GameplayManager::Advance(LevelMode kind, const std::string* id) {
    // A kind the level doesn't have is ignored. A null id advances all goals of the kind,
    // otherwise just those with that id. The completion check is left to the caller, so that it
    // can wait for an effect.
    auto found = requirements->find(kind);
    if (found == requirements->end()) return;
    for (Requirements& goal : found->second)
        if (id == nullptr || goal.ID == *id) goal.Progress += 1;
}

void GameplayManager::CheckCompleteLevel() {
    if (!PlaysGoals(currentGameMode)) return;
    if (levelCompleted || lockCompleteLevel || !IsLevelCompleted()) return;
    // Set before the win steps, so a check they trigger returns early instead of winning a second
    // time.
    levelCompleted = true;
    CompleteLevelImpl();
}

// Wins without looking at the goals or the mode; the lock and an earlier win still prevent it.
void GameplayManager::CompleteLevel() {
    if (lockCompleteLevel || levelCompleted) return;
    levelCompleted = true;
    CompleteLevelImpl();
}

void GameplayManager::SetLockCompleteLevel(bool locked) {
    lockCompleteLevel = locked;
    // A win reached under the lock was held back, so unlocking has to check again.
    if (!locked) CheckCompleteLevel();
}

void GameplayManager::UpdateScore(int score, float delay) {
    // The score goal is set to the total rather than added to, so it must be given the whole score
    // and not the gain. This happens under the lock and after a win too; only the completion steps
    // below are held back.
    auto found = requirements->find(LevelMode::Score);
    if (found != requirements->end())
        for (Requirements& goal : found->second) goal.Progress = score;
    if (!PlaysGoals(currentGameMode)) return;
    if (levelCompleted || lockCompleteLevel || !IsLevelCompleted()) return;
    // Marked now although the win steps may wait for the delay; another check in the meantime
    // would otherwise start a second win.
    levelCompleted = true;
    if (delay <= 0) {
        CompleteLevelImpl();
        return;
    }
    engine::Weak<GameplayManager> self(this);
    Invoke(CompleteLevelInvoke, delay, [self] {
        if (GameplayManager* goals = self.Get()) goals->CompleteLevelImpl();
    });
}

void GameplayManager::SyncScoreGoal() {
    // Leaves puzzles without a score goal alone, since UpdateScore could otherwise complete them
    // on its own.
    if (requirements->find(LevelMode::Score) == requirements->end()) return;
    LevelupSystem* levels = Levels();
    if (levels == nullptr) return;
    // The HUD reports the score too once it exists; setting it twice is harmless.
    UpdateScore(levels->baseData.TotalPoints(), HudScoreDelay);
}

void GameplayManager::OnLadyBugCleared(LadyBug* ladyBug) {
    if (ladyBug == nullptr || requirements->find(LevelMode::LadyBug) == requirements->end()) return;
    const std::string ladyBugId = ladyBug->ID();
    // Only goals with this bug's id advance, so catching one kind doesn't help another.
    Advance(LevelMode::LadyBug, &ladyBugId);
    GoalHooks::CallUpdateLadyBug(ladyBugId, ladyBug->GetTransform().Position());
    CheckCompleteLevel();
}

void GameplayManager::OnCreateBeeFromHive(Hive* hive) {
    auto found = requirements->find(LevelMode::CollectBee);
    if (hive == nullptr || found == requirements->end()) return;
    // The bee counts as soon as the hive shakes. In the journey the completion check waits for the
    // callback below, so the win doesn't come before the bee has been shown.
    Advance(LevelMode::CollectBee);
    if (currentGameMode != GameMode::Mode9X9LevelBase) {
        // No bee flies outside the journey, so nothing would call back: check now. The daily
        // puzzle's goal strip still has to show the new count.
        GoalHooks::CallUpdateRequirements();
        CheckCompleteLevel();
        return;
    }
    engine::Weak<GameplayManager> self(this);
    const std::string hiveId = hive->ID();
    const engine::Vector3 from = hive->GetTransform().Position();
    // There is one call per bee goal, and their callbacks may all run the check; levelCompleted
    // lets no more than one win through.
    for (const Requirements& goal : found->second)
        GoalHooks::CallUpdateBee(hiveId, from, goal.ID, [self] {
            if (GameplayManager* goals = self.Get(); SceneObjects::IsLive(goals)) goals->CheckCompleteLevel();
        });
}

void GameplayManager::OnBombExploded(Block&) {
    // A won level has no rescue path.
    if (levelCompleted) return;
    GoalHooks::CallTryRescueGame(GameOverReason::BOMB_EXPLODED);
}

// ---- Bus ----

std::vector<std::string> GameplayManager::GetSubscribeEvents() { return {BlockBreak, FinishPlacing, UsingSkill}; }

void GameplayManager::OnEvent(const std::string& eventId, const std::any& data) {
    // Handled before the mode test, because classic runs score from placements too. The events
    // further down matter only to runs with goals.
    if (eventId == FinishPlacing) {
        if (const auto* placed = std::any_cast<BlockShapePlacedData>(&data); placed && placed->IsPlaced)
            OnFinishPlacing(*placed);
        return;
    }
    if (!PlaysGoals(currentGameMode)) return;
    if (eventId == BlockBreak) {
        // The payload may be a BlockData or a pointer to one. any_cast gives null for a different
        // type, so other payloads are ignored.
        if (const auto* broken = std::any_cast<BlockData>(&data)) OnBlockBreak(*broken);
        else if (const auto* pointer = std::any_cast<BlockData*>(&data); pointer && *pointer) OnBlockBreak(**pointer);
        return;
    }
    if (eventId == UsingSkill) {
        // After an undo the ladybugs hop as they do after a placement; other skills leave them
        // where they are.
        if (const auto* skill = std::any_cast<SkillButtonID>(&data); skill && *skill == SkillButtonID::UNDO)
            UpdateLadyBugs();
    }
}

void GameplayManager::OnBlockBreak(const BlockData& broken) {
    // The broken cell's id decides which goal kind advances. Ids that serve no goal return early
    // and skip the completion check.
    const BlockID id = broken.BlockID;
    if (id == BlockID::BlockCollect) {
        Advance(LevelMode::RemoveBlock);
    } else if (BlockIdUtils::IsGem(id)) {
        auto found = requirements->find(LevelMode::CollectGem);
        if (found != requirements->end())
            for (Requirements& goal : found->second)
                if (IsGemOfDesignId(id, goal.ID)) goal.Progress += 1;
    } else if (id == BlockID::Hive) {
        // Its bees advance the goal, through the shake's callback.
        if (broken.Block != nullptr)
            if (Hive* hive = broken.Block->hive.Get(); SceneObjects::IsLive(hive)) hive->Shake();
        // No check is needed here, because the shake's callback leads to one through
        // OnCreateBeeFromHive.
        return;
    } else if (id == BlockID::Star) {
        Advance(LevelMode::CollectStar);
    } else if (id == BlockID::TimeBomb) {
        Advance(LevelMode::TimeBomb);
    } else {
        return;
    }
    CheckCompleteLevel();
}

void GameplayManager::OnFinishPlacing(const BlockShapePlacedData& placed) {
    if (!PlaysGoals(currentGameMode)) {
        AddPlacementPoints(placed, false);
        return;
    }
    // Ladybugs move before the score test, so they also hop in puzzles that have no score goal.
    UpdateLadyBugs();
    if (!puzzleData || !puzzleData->Has(LevelMode::Score)) return;
    AddPlacementPoints(placed, true);
    SpawnScoreMultipliers();
    // Runs last because it reads the total after the points were handed over and may complete the
    // level.
    SyncScoreGoal();
}

void GameplayManager::AddPlacementPoints(const BlockShapePlacedData& placed, bool journeyRules) {
    LevelupSystem* levels = Levels();
    if (levels == nullptr) return;
    const float multiplier = TilvaroUserData::Instance().ScoreMultiplier.Multiplier();
    // The fraction is cut off: a multiplier of 1.5 and 5 active blocks give 7 points, not 7.5.
    const int points = static_cast<int>(multiplier * static_cast<float>(placed.ActiveBlockCount));
    levels->IncreaseDirectedPoints(points);
    // In a goal run, a placement that broke blocks skips the small score effect; a classic run
    // shows it either way.
    if (!journeyRules || placed.BrokenBlocks == 0)
        GoalHooks::CallShowSmallPointScoreEffect(points, placed.PlacedPosition.x, placed.PlacedPosition.y);
}

void GameplayManager::SpawnScoreMultipliers() {
    Gameplay::ScoreModeMultiplierSpawner& spawner = *scoreModeMultiplierSpawner;
    if (!spawner.IsActive) return;
    // An amount below 1, a missing board or no suitable cells places no marker, yet the decrease
    // below still runs for those already out. New markers receive the shared spawner itself, not a
    // copy.
    if (const int amount = spawner.GetSpawnAmount(); amount >= 1)
        if (GamePlay* board = GamePlay::Instance())
            if (auto cells = board->GetRandomBlocksForScoreMultiplierBonus(amount))
                for (Block* cell : *cells) cell->ActivateScoreMultiplierBonus(scoreModeMultiplierSpawner);
    // A marker spawned now already counts this placement.
    spawner.DecreaseMultiplierValues();
}

// ---- Win and loss ----

void GameplayManager::ScheduleWinPopup(std::function<void()> open) {
    // Only the popup is delayed. Callers save the record beforehand, so the win is kept even if
    // the game closes before the popup opens.
    Invoke(WinPopupInvoke, WinPopupDelay, std::move(open));
}

// Runs the steps of a win, with branches by mode. Nothing in here stops a second run, which would
// raise JourneyLevel again, so callers set levelCompleted first.
void GameplayManager::CompleteLevelImpl() {
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.TrackingData.IncreasePlaytimes(currentGameMode, 1);
    record.Save();
    GoalHooks::CallOnGameFinished(true);
    // This mode ends here: its playtime is saved and listeners are told, but there is no message,
    // popup or clearing of progress.
    if (currentGameMode == GameMode::Mode9x9Normal) return;
    if (currentGameMode == GameMode::Mode9X9LevelBase) GoalHooks::CallOnJourneyLevelCompleted();
    GoalHooks::CallShowMessage(Corvend::LocalizationExtentions::TextOr("txtHudLevelCompleted", LevelCompletedText));
    GoalHooks::CallClearProgressData(currentGameMode);

    if (currentGameMode == GameMode::DailyPuzzle) {
        DailyPuzzleDataManager& daily = DailyPuzzleDataManager::Instance();
        daily.CompleteDailyPuzzle();
        // Read now and captured by value, so the popup shows the booster of this puzzle even if a
        // new day replaces Data before it opens.
        const SkillButtonID reward = daily.Data ? daily.Data->Reward : SkillButtonID::UNDO;
        ScheduleWinPopup([reward] {
            auto data = std::make_shared<DailyPuzzleWinPopup::Data>();
            data->Reward = reward;
            if (UIManager* ui = UIManager::Instance())
                ui->ShowUIGroupOverlay<DailyPuzzleWinPopup>(data);
            else
                engine::Log::Info("[GameplayManager] CompleteLevelImpl: no UI manager for the daily win popup");
            GoalHooks::CallPlayWinSound();
        });
        GoalHooks::CallLogDailyPuzzleCompletedAttribution();
        return;
    }
    if (currentGameMode != GameMode::Mode9X9LevelBase) return;

    // Taken before JourneyLevel goes up, so the reports below name the level that was just won.
    const int levelId = CurrentLevelId();
    GoalHooks::CallOnJourneyLevelWin(levelId, CurrentPuzzleId(), CurrentDifficulty());
    GoalHooks::CallLogJourneyLevelWinEvent(levelId);
    GoalHooks::CallLogJourneyLevelWonAttribution(levelId);
    LevelupSystem* levels = Levels();
    GoalHooks::CallLogEvent("combo_max_reached_per_level",
                            {{"level_id", std::to_string(levelId)},
                             {"max_combo_level", levels ? levels->baseData.bestCombo : 0}});

    const LevelDesign::LevelDesign& design = LevelDesign::LevelDesign::Instance();
    const int levelRows = static_cast<int>(design.Levels.size());
    // With 100 rows, winning level 100 gives 101, which is then cut back to 100. With no rows
    // loaded the number isn't capped.
    record.SecuredData.JourneyLevel += 1;
    // Past the last row the last level is played again.
    if (levelRows > 0 && record.SecuredData.JourneyLevel > levelRows) record.SecuredData.JourneyLevel = levelRows;

    record.CurrentBgID = GoalHooks::CallGetRandomBgID(record.CurrentBgID);
    // The level system's own count is preferred; without one, the number of difficulties in the
    // design is used.
    const int difficultySteps =
        levels ? levels->DifficultyAmount() : static_cast<int>(design.ShapeSpawnDifficulties.size());
    GameplayUtils::RecordJourneyWin(record, design.ShapeSpawnDifficultyAdjustment, difficultySteps);
    // One save covers the new level, the background and the changes of RecordJourneyWin, so it has
    // to follow all three.
    record.Save();

    // Either switch alone is enough to turn the ad off. The answer is fixed at the moment of the
    // win and not asked again when the popup opens.
    const bool withAd = !(RunServices::CallIsImmersiveAdsDisabled() || RunServices::CallIsDisableAds());
    ScheduleWinPopup([withAd] {
        GoalHooks::CallShowWinPopup(withAd);
        GoalHooks::CallPlayWinSound();
    });
    // These two calls report the raised and capped level, unlike the events above, which carry
    // levelId.
    GoalHooks::CallSendLevelUpEvent(record.SecuredData.JourneyLevel);
    GoalHooks::CallSetJourneyLevelProperty(record.SecuredData.JourneyLevel);
}

void GameplayManager::LoseLevel() {
    // Progress is cleared and the playtime counted in all modes. Only the journey also records the
    // loss for its difficulty adjustment and logs the best combo.
    GoalHooks::CallClearProgressData(currentGameMode);
    GoalHooks::CallOnGameFinished(false);
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.TrackingData.IncreasePlaytimes(currentGameMode, 1);
    if (currentGameMode == GameMode::Mode9X9LevelBase) {
        GameplayUtils::RecordJourneyLoss(record, LevelDesign::LevelDesign::Instance().ShapeSpawnDifficultyAdjustment);
        LevelupSystem* levels = Levels();
        GoalHooks::CallLogEvent("combo_max_reached_per_level",
                                {{"level_id", std::to_string(CurrentLevelId())},
                                 {"max_combo_level", levels ? levels->baseData.bestCombo : 0}});
    }
    // Comes last so that one save holds both the playtime and the journey's loss.
    record.Save();
}
