/*
 * Builds the goal strip for a puzzle and keeps its counters in step with the pieces that fly to
 * them. ShowUI destroys the old widgets, makes new ones from templates and lays them out;
 * UpdateRequirements does the same, then writes saved progress into them. OnEvent, UpdateLadyBug
 * and UpdateBee each pick a widget, take a pooled flier and leave the count to a landing callback,
 * which runs at once when no flier can be had. The callbacks hold weak handles, because a rebuild
 * can destroy a widget while a piece is in the air.
 */
#include "screens/goalpanel/IngameUILevelBaseMode.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/BlockData.h"
#include "play/board/BlockIdUtils.h"
#include "play/creatures/Bee.h"
#include "play/progress/ProgressData.h"
#include "screens/goalpanel/CollectRequirements.h"
#include "screens/goalpanel/ScoreRequirements.h"
#include "screens/goalpanel/UILevelRequirements.h"
#include "screens/hud/ScoreCountUp.h"
#include "shell/pool/FlyingBlock.h"
#include "shell/pool/PoolManager.h"
#include "shell/localization/LocalizationExtentions.h"

#include <algorithm>

using LevelDesign::LevelMode;

namespace {

constexpr const char* BlockBreak = "ON_BLOCK_BREAK";

// The scene's pools when it has them; never makes an empty manager.
PoolManager* Pools() {
    if (PoolManager* registered = PoolManager::Registered()) return registered;
    auto found = SceneObjects::FindLive<PoolManager>();
    return found.empty() ? nullptr : found.front();
}

// The goal tracker's progress of one goal, read when a piece lands.
std::optional<int> ProgressOf(LevelMode kind, const std::string& goalId) {
    // The result is empty when there is no tracker, no progress map, no entry for the kind or no
    // goal with this id, so a caller can tell an unknown goal from one at 0.
    GameplayManager* goals = GameplayManager::Instance();
    if (goals == nullptr || !goals->RequirementsProgress()) return std::nullopt;
    auto found = goals->RequirementsProgress()->find(kind);
    if (found == goals->RequirementsProgress()->end()) return std::nullopt;
    for (const GameplayManager::Requirements& goal : found->second)
        if (goal.ID == goalId) return goal.Progress;
    return std::nullopt;
}

// Writes the tracker's absolute count instead of adding one, so several landings can't drift from
// it. A widget destroyed during the flight is skipped, and an unknown goal leaves the number as it
// was.
void ShowProgress(const engine::Weak<UILevelRequirements>& widget, LevelMode kind, const std::string& goalId) {
    UILevelRequirements* target = widget.Get();
    if (!SceneObjects::IsLive(target)) return;
    if (std::optional<int> progress = ProgressOf(kind, goalId)) target->UpdateValue(*progress);
}

// Turns an absent config into null. The pointer refers to the config held by the caller's puzzle,
// so it must not outlive that puzzle.
const LevelDesign::ModeConfigData* ConfigOf(const auto& config) { return config ? &*config : nullptr; }

} // namespace

LevelMode IngameUILevelBaseMode::GetLevelModesOfBlockId(BlockID id) {
    LevelMode modes = LevelMode::None;
    switch (id) {
    case BlockID::BlockCollect: modes = LevelMode::RemoveBlock; break;
    case BlockID::TimeBomb: modes = LevelMode::TimeBomb; break;
    case BlockID::Star: modes = LevelMode::CollectStar; break;
    default: break;
    }
    // Gems are recognised by a test over ids, not by a single case, so their flag is added to
    // whatever the switch chose. An id that matches neither stays None, which OnEvent takes as no
    // goal.
    if (BlockIdUtils::IsGem(id)) modes |= LevelMode::CollectGem;
    return modes;
}

// ---- Building ----

void IngameUILevelBaseMode::ShowUI(GameMode gameMode, const LevelRow& levelData, const PuzzleRow& puzzleData,
                                   const std::shared_ptr<ProgressData>& lastProgressData) {
    PuzzleRow puzzle = puzzleData;
    // The puzzle stored with saved progress wins over the row passed in, so the widgets match the
    // run being resumed. The goals below are read from this copy.
    if (lastProgressData && lastProgressData->puzzleData) puzzle = *lastProgressData->puzzleData;

    if (engine::Text* title = txtLevel.Get())
        title->SetText(gameMode == GameMode::DailyPuzzle
                           ? Corvend::LocalizationExtentions::TextOr("txtHudDailyPuzzle", DailyPuzzleTitle)
                           : Corvend::LocalizationExtentions::TextOr("txtHudLevel", LevelTitleFormat,
                                                                    std::to_string(levelData ? levelData->Level : 0)));

    // Must come before the first CreateRequirement, which appends to uiLevelRequirements;
    // otherwise old and new widgets would share the list and lookups could find an old one.
    ClearRequirements();
    const bool scoreGoal = puzzle && puzzle->Has(LevelMode::Score);
    // Switched before ArrangeStrip runs, because the layout gives room to active children only.
    if (engine::GameObject* score = pnlScore.Get()) score->SetActive(scoreGoal);
    if (puzzle) {
        if (scoreGoal) CreateRequirement(LevelMode::Score, ConfigOf(puzzle->ScoreModeConfig));
        if (puzzle->Has(LevelMode::RemoveBlock))
            CreateRequirement(LevelMode::RemoveBlock, ConfigOf(puzzle->RemoveBlockModeConfig));
        // Lady bugs and gems get one widget per list entry, so a missing list makes none. The
        // single-config goals get a widget even when their config is absent.
        if (puzzle->Has(LevelMode::LadyBug) && puzzle->LadyBugModeConfig && puzzle->LadyBugModeConfig->LadyBugs)
            for (const LevelDesign::LadyBugConfig& bug : *puzzle->LadyBugModeConfig->LadyBugs)
                CreateRequirement(LevelMode::LadyBug, &bug);
        if (puzzle->Has(LevelMode::CollectGem) && puzzle->CollectGemModeConfig && puzzle->CollectGemModeConfig->Gems)
            for (const LevelDesign::GemConfig& gem : *puzzle->CollectGemModeConfig->Gems)
                CreateRequirement(LevelMode::CollectGem, &gem);
        if (puzzle->Has(LevelMode::TimeBomb))
            CreateRequirement(LevelMode::TimeBomb, ConfigOf(puzzle->TimeBombModeConfig));
        if (puzzle->Has(LevelMode::CollectStar))
            CreateRequirement(LevelMode::CollectStar, ConfigOf(puzzle->CollectStarModeConfig));
        if (puzzle->Has(LevelMode::CollectBee))
            CreateRequirement(LevelMode::CollectBee, ConfigOf(puzzle->CollectBeeModeConfig));
    }
    if (!uiLevelRequirements.empty())
        if (UILevelRequirements* last = uiLevelRequirements.back().Get()) last->SetAsLastRequirement();
    ArrangeStrip();
    if (btnJumpLevels) btnJumpLevels();
}

void IngameUILevelBaseMode::ClearRequirements() {
    uiLevelRequirements.clear();
    engine::GameObject* strip = pnlRequirements.Get();
    if (strip == nullptr) return;
    // Children are gathered first and destroyed after the loop, so destruction can't disturb the
    // list being walked.
    std::vector<engine::GameObject*> doomed;
    for (const auto& child : strip->Children()) {
        if (child->IsDestroying()) continue;
        const bool kept = std::any_of(objKeepOnRebuild.begin(), objKeepOnRebuild.end(),
                                      [&](const auto& handle) { return handle.Get() == child.get(); });
        if (!kept) doomed.push_back(child.get());
    }
    for (engine::GameObject* child : doomed) GetRuntime().Destroy(*child);
}

UILevelRequirements* IngameUILevelBaseMode::CreateRequirement(LevelMode mode,
                                                              const LevelDesign::ModeConfigData* config) {
    engine::GameObject* strip = pnlRequirements.Get();
    if (strip == nullptr) return nullptr;
    const UILevelRequirements* chosen = nullptr;
    for (const auto& handle : uiLevelRequirementTemplates) {
        const UILevelRequirements* candidate = handle.Get();
        if (candidate == nullptr) continue;
        // Templates are told apart by type: the score goal needs a ScoreRequirements and every
        // other mode a CollectRequirements. The first fit in list order wins, so all the collect
        // goals share one template.
        const bool fits = mode == LevelMode::Score ? dynamic_cast<const ScoreRequirements*>(candidate) != nullptr
                                                   : dynamic_cast<const CollectRequirements*>(candidate) != nullptr;
        if (fits) {
            chosen = candidate;
            break;
        }
    }
    if (chosen == nullptr) return nullptr;
    engine::GameObject* made = GetRuntime().Templates().Instantiate(chosen->templateName, strip);
    UILevelRequirements* widget = made != nullptr ? made->GetComponent<UILevelRequirements>() : nullptr;
    // An instance without a widget component is destroyed again, so no stray object is left in the
    // strip to take up room.
    if (widget == nullptr) {
        if (made != nullptr) GetRuntime().Destroy(*made);
        return nullptr;
    }
    made->SetActive(true);
    widget->Mode = mode;
    uiLevelRequirements.emplace_back(widget);
    // A null config is passed on as it is, so every widget type's SetData has to accept one.
    widget->SetData(config);
    return widget;
}

// Lays the strip's shown children out in a centred row, in sibling order, and
// shrinks the row when a puzzle has more goals than fit.
void IngameUILevelBaseMode::ArrangeStrip() {
    engine::GameObject* strip = pnlRequirements.Get();
    if (strip == nullptr) return;
    std::vector<engine::GameObject*> shown;
    float total = 0;
    for (const auto& child : strip->Children()) {
        // Widgets that ClearRequirements has just doomed may still be listed as children; counting
        // them would push the new row off centre.
        if (child->IsDestroying() || !child->ActiveSelf()) continue;
        if (!shown.empty()) total += stripSpacing;
        total += child->GetTransform().Size().x;
        shown.push_back(child.get());
    }
    const float room = strip->GetTransform().Size().x;
    // Only shrinks, never enlarges. In a strip 820 wide, five children of 200 with gaps of 14 need
    // 1056, so the scale is about 0.78; three need 628 and keep scale 1.
    const float fit = total > room && total > 0 ? room / total : 1.0f;
    strip->GetTransform().SetLocalScale({fit, fit, 1});
    // Three children of 200 with gaps of 14 start at -314. With centred pivots they land at -214,
    // 0 and 214, since each step moves x on by 214.
    float x = -total / 2;
    for (engine::GameObject* child : shown) {
        engine::Transform& t = child->GetTransform();
        const float width = t.Size().x;
        t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Adding width times pivot puts the child's left edge at x whatever its pivot; its own
        // height offset is kept.
        t.SetAnchoredPosition({x + width * t.Pivot().x, t.AnchoredPosition().y});
        x += width + stripSpacing;
    }
}

// ---- Restoring ----

void IngameUILevelBaseMode::UpdateRequirements(GameMode gameMode, const LevelRow& levelData,
                                               const PuzzleRow& puzzleData, const RequirementsMap& records) {
    // The rebuild comes first because the records are written into the widgets it makes. Passing
    // no saved progress means the given puzzle is used unchanged.
    ShowUI(gameMode, levelData, puzzleData, nullptr);
    for (const auto& [kind, list] : records)
        for (const GameplayManager::Requirements& record : list) {
            if (kind == LevelMode::Score) {
                // The score widget shows the target, so it takes the record's Goal where the
                // others take Progress.
                if (auto* score = dynamic_cast<ScoreRequirements*>(FindByMode(kind))) score->UpdateValue(record.Goal);
                continue;
            }
            // A puzzle can have several lady bug or gem widgets, so the mode alone would find just
            // the first; the record's id picks the right one.
            UILevelRequirements* widget = kind == LevelMode::LadyBug || kind == LevelMode::CollectGem
                                              ? FindCollect(kind, record.ID)
                                              : FindByMode(kind);
            if (widget != nullptr) widget->UpdateValue(record.Progress);
        }
}

void IngameUILevelBaseMode::UpdateRequirements() {
    GameplayManager* goals = GameplayManager::Instance();
    if (goals == nullptr) return;
    PuzzleRow puzzle;
    // Without a current puzzle the row stays empty, and the rebuild then clears the strip and
    // hides the score area.
    if (goals->CurrentPuzzleData()) puzzle = *goals->CurrentPuzzleData();
    const RequirementsMap none;
    UpdateRequirements(goals->CurrentGameMode(), goals->CurrentLevelData(), puzzle,
                       goals->RequirementsProgress() ? *goals->RequirementsProgress() : none);
}

UILevelRequirements* IngameUILevelBaseMode::FindByMode(LevelMode mode) const {
    for (const auto& handle : uiLevelRequirements)
        if (UILevelRequirements* widget = handle.Get(); widget != nullptr && widget->Mode == mode) return widget;
    return nullptr;
}

UILevelRequirements* IngameUILevelBaseMode::FindCollect(LevelMode mode, const std::string& requirementId) const {
    for (const auto& handle : uiLevelRequirements) {
        // A dead handle gives null, which the cast passes through, so one check covers both that
        // and a widget of another type.
        auto* widget = dynamic_cast<CollectRequirements*>(handle.Get());
        if (widget != nullptr && widget->Mode == mode && widget->RequirementId == requirementId) return widget;
    }
    return nullptr;
}

// ---- Score ----

void IngameUILevelBaseMode::UpdateScore(int value, std::function<void()> onCompleted) {
    // The callback runs even without a score text, so a caller waiting on it is not left hanging.
    if (engine::Text* text = txtScore.Get()) {
        ScoreCountUp::Play(*text, value, std::move(onCompleted));
        return;
    }
    if (onCompleted) onCompleted();
}

// ---- Flights ----

void IngameUILevelBaseMode::OnEvent(const std::string& eventId, const std::any& data) {
    if (eventId != BlockBreak) return;
    // The event may carry the block by value or by pointer. The pointer form of any_cast gives
    // null on a mismatch instead of throwing, so both can be tried in turn.
    const BlockData* broken = std::any_cast<BlockData>(&data);
    if (broken == nullptr)
        if (const auto* pointer = std::any_cast<BlockData*>(&data)) broken = *pointer;
    if (broken == nullptr) return;

    const BlockID id = broken->BlockID;
    const LevelMode flags = GetLevelModesOfBlockId(id);
    if (flags == LevelMode::None) return;
    const bool gem = BlockIdUtils::IsGem(id);
    const std::string requirementId = gem ? BlockIdUtils::ToGemDesignId(id) : std::string();
    // A gem without a design name (a pearl) is in no gem goal, so it fills no widget.
    if (gem && requirementId.empty()) return;

    UILevelRequirements* widget = nullptr;
    for (const auto& handle : uiLevelRequirements) {
        UILevelRequirements* candidate = handle.Get();
        // A widget with mode None would pass the flag test below for any block, since None masked
        // with anything is still None.
        if (candidate == nullptr || candidate->Mode == LevelMode::None) continue;
        // Every flag of the widget's mode must be among the block's flags: a TimeBomb widget is
        // passed over when a gem breaks.
        if ((candidate->Mode & flags) != candidate->Mode) continue;
        if (!requirementId.empty()) {
            auto* collect = dynamic_cast<CollectRequirements*>(candidate);
            if (collect == nullptr || collect->RequirementId != requirementId) continue;
        }
        widget = candidate;
        break;
    }
    if (widget == nullptr) return;

    engine::Weak<UILevelRequirements> target(widget);
    auto landed = [target] {
        // CurrentValue is read at landing, not at launch, so changes made while the piece flew are
        // kept.
        if (UILevelRequirements* arrived = target.Get(); SceneObjects::IsLive(arrived))
            arrived->UpdateValue(arrived->CurrentValue + 1);
    };
    PoolManager* pools = Pools();
    FlyingBlock* piece = pools != nullptr ? pools->Spawn<FlyingBlock>(FlyingBlockPoolId) : nullptr;
    if (piece == nullptr) {
        // Nothing to fly: the count must not fall behind.
        landed();
        return;
    }
    piece->Move(id, broken->ClearPosition, widget->IconPosition(), landed);
}

void IngameUILevelBaseMode::UpdateLadyBug(const std::string& goalId, engine::Vector3 from) {
    // Without a widget for this kind there is nothing to update, and no callback is owed to the
    // caller.
    UILevelRequirements* widget = FindCollect(LevelMode::LadyBug, goalId);
    if (widget == nullptr) return;
    engine::Weak<UILevelRequirements> target(widget);
    auto landed = [target, goalId] { ShowProgress(target, LevelMode::LadyBug, goalId); };
    PoolManager* pools = Pools();
    FlyingBlock* piece = pools != nullptr ? pools->Spawn<FlyingBlock>(FlyingBlockPoolId) : nullptr;
    if (piece == nullptr) {
        landed();
        return;
    }
    // A lady bug's pool id is its kind, which is also its sprite tag.
    piece->Move(goalId, from, widget->IconPosition(), landed);
}

void IngameUILevelBaseMode::UpdateBee(const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                                      std::function<void()> onComplete) {
    UILevelRequirements* widget = FindByMode(LevelMode::CollectBee);
    // The hive id is only tested for being empty. Either way out still runs onComplete, as the
    // caller relies on it once per call.
    if (widget == nullptr || hiveId.empty()) {
        if (onComplete) onComplete();
        return;
    }
    engine::Weak<UILevelRequirements> target(widget);
    // The tracker's completion check rides on onComplete, so it runs even if
    // the strip was rebuilt while the bee flew.
    auto landed = [target, goalId, onComplete = std::move(onComplete)] {
        ShowProgress(target, LevelMode::CollectBee, goalId);
        if (onComplete) onComplete();
    };
    PoolManager* pools = Pools();
    Bee* bee = pools != nullptr ? pools->Spawn<Bee>(BeePoolId) : nullptr;
    if (bee == nullptr) {
        landed();
        return;
    }
    // The destination is taken at launch. The callback is moved because it owns onComplete.
    bee->Move(from, widget->IconPosition(), std::move(landed));
}
