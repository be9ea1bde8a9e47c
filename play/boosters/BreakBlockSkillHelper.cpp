/*
 * Runs the hammer from the opened overlay to the broken cells. LoadBreakButtons lays the targets
 * over the board and must have run before Show, which opens the overlay only if some target's cell
 * can be broken. A tap reaches OnBreakAtBlock, which checks payment, gathers the filled cells in
 * reach, plays the pooled strike if there is one and passes the cells to BreakBlocks. The
 * callbacks stored by Show belong to one opening: it ends either in BreakBlocks, which runs the
 * success callback, or in Hide, which runs the unused one.
 */
#include "play/boosters/BreakBlockSkillHelper.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/boosters/BoosterParts.h"
#include "play/boosters/BreakBlockSkillButton.h"
#include "shell/pool/HammerSkillEffect.h"
#include "shell/pool/PoolManager.h"

#include <algorithm>

namespace {

// The scene's pools when they hold the hammer effect; asking a pool that does not exist would log an error.
PoolManager* HammerPools() {
    PoolManager* pools = PoolManager::Registered();
    if (pools == nullptr) {
        auto found = SceneObjects::FindLive<PoolManager>();
        pools = found.empty() ? nullptr : found.front();
    }
    if (pools == nullptr) return nullptr;
    // Without a pool of this id the result is null, and the cells then break at once with no
    // strike.
    for (const PoolManager::Pool& pool : pools->pools)
        if (pool.itemTemplate.id == BreakBlockSkillHelper::HammerEffectPool) return pools;
    return nullptr;
}

} // namespace

// Keeps the board it finds in gamePlay and searches again once that one is no longer live, so the
// overlay can follow a reloaded scene.
GamePlay* BreakBlockSkillHelper::Board() {
    GamePlay* set = gamePlay.Get();
    if (SceneObjects::IsLive(set)) return set;
    GamePlay* found = BoosterParts::Board();
    gamePlay = found;
    return found;
}

bool BreakBlockSkillHelper::IsShown() const { return GetGameObject().ActiveSelf(); }

void BreakBlockSkillHelper::SetCloseInteractable(bool value) {
    if (engine::Button* close = hideButton.Get()) close->SetInteractable(value);
}

void BreakBlockSkillHelper::ShowContainer(bool value) {
    if (engine::GameObject* container = breakButtonsContainer.Get()) container->SetActive(value);
}

// Clears the two other callbacks as well, so a Hide after a successful break has no unused report
// left to send.
std::function<void()> BreakBlockSkillHelper::TakeCallback() {
    std::function<void()> callback = std::move(onBreakBlocksSuccessful);
    onBreakBlocksSuccessful = nullptr;
    onClosedUnused = nullptr;
    canStillPay = nullptr;
    return callback;
}

void BreakBlockSkillHelper::LoadBreakButtons() {
    GamePlay* board = Board();
    if (board == nullptr) return;
    const int rows = board->BoardSize();
    // The first row's length stands for all rows. An empty board gives zero cells, so the loop
    // that divides by columns does not run.
    const int columns = rows > 0 ? static_cast<int>(board->allRows.front().size()) : 0;
    const size_t cells = static_cast<size_t>(rows * columns);
    // A button whose object went away cannot be reused.
    const bool allLive = std::all_of(breakButtons.begin(), breakButtons.end(),
                                     [](const engine::Weak<BreakBlockSkillButton>& b) { return b.Get() != nullptr; });
    if (breakButtons.size() == cells && allLive) return;

    engine::GameObject* container = breakButtonsContainer.Get();
    if (container == nullptr) container = &GetGameObject();
    engine::Weak<BreakBlockSkillHelper> self(this);
    for (size_t i = 0; i < cells; ++i) {
        // Row-major: with 8 columns, index 19 is row 2, column 3.
        const int row = static_cast<int>(i) / columns;
        const int col = static_cast<int>(i) % columns;
        BreakBlockSkillButton* target = i < breakButtons.size() ? breakButtons[i].Get() : nullptr;
        if (target == nullptr) {
            engine::GameObject* made = GetRuntime().Templates().Instantiate(breakButtonTemplate, container);
            target = made != nullptr ? made->GetComponent<BreakBlockSkillButton>() : nullptr;
            if (target == nullptr) {
                engine::Log::Error("[BreakBlockSkillHelper] the template \"" + breakButtonTemplate +
                                   "\" makes no BreakBlockSkillButton");
                // An object of the wrong kind is not left in the scene. Returning here leaves the
                // list short or with a dead slot, so the next call gets past the early return and
                // tries again.
                if (made != nullptr) GetRuntime().Destroy(*made);
                return;
            }
            if (i < breakButtons.size())
                breakButtons[i] = target;
            else
                breakButtons.emplace_back(target);
        }
        // Reused targets are set up again too, since a change in the number of columns gives the
        // same index another row and column.
        target->Setup(row, col, [self](int r, int c) {
            if (BreakBlockSkillHelper* helper = self.Get()) helper->OnBreakAtBlock(r, c);
        });
        // Onto the cell, the same size on screen.
        if (const Block* cell = board->GetBlock(row, col)) {
            engine::Transform& rect = target->GetTransform();
            const engine::Transform& cellRect = cell->GetTransform();
            rect.SetPosition(cellRect.Position());
            const engine::Vector2 cellScale = cellRect.LossyScale();
            const engine::Vector2 parentScale = rect.GetGameObject().Parent() != nullptr
                                                     ? rect.GetGameObject().Parent()->GetTransform().LossyScale()
                                                     : engine::Vector2{1, 1};
            // The target's size is scaled by its parent, so the cell's on-screen size is divided
            // by the parent's scale: a 90-unit cell at scale 0.5 under a parent at scale 1 becomes
            // 45. A parent scale of zero keeps the cell's own size, which avoids dividing by zero.
            const engine::Vector2 size = cellRect.Size();
            rect.SetSize({parentScale.x != 0 ? size.x * cellScale.x / parentScale.x : size.x,
                          parentScale.y != 0 ? size.y * cellScale.y / parentScale.y : size.y});
        }
    }
    // After a change to a smaller board, the surplus targets at the end are destroyed, which keeps
    // list index and cell in step.
    while (breakButtons.size() > cells) {
        if (BreakBlockSkillButton* extra = breakButtons.back().Get()) GetRuntime().Destroy(extra->GetGameObject());
        breakButtons.pop_back();
    }
}

void BreakBlockSkillHelper::Show(std::function<void()> callback, std::function<void()> closedUnused,
                                 std::function<bool()> stillPaid) {
    GamePlay* board = Board();
    bool any = false;
    for (const engine::Weak<BreakBlockSkillButton>& handle : breakButtons) {
        BreakBlockSkillButton* target = handle.Get();
        if (target == nullptr) continue;
        // With no board, the targets are hidden and the overlay counts as having nothing to break.
        const Block* cell = board != nullptr ? board->GetBlock(target->row, target->col) : nullptr;
        const bool shown = cell != nullptr && cell->IsAvailableForBreakSkill();
        target->GetGameObject().SetActive(shown);
        any = any || shown;
    }
    // Nothing to break: the overlay stays shut and nothing is used.
    if (!any) {
        if (closedUnused) closedUnused();
        return;
    }
    onBreakBlocksSuccessful = std::move(callback);
    onClosedUnused = std::move(closedUnused);
    canStillPay = std::move(stillPaid);
    ShowContainer(true);
    SetCloseInteractable(true);
    GetGameObject().SetActive(true);
}

void BreakBlockSkillHelper::Hide() {
    // Closing without a tap uses nothing.
    onBreakBlocksSuccessful = nullptr;
    canStillPay = nullptr;
    // Moved out here and run last, with the overlay closed and its fields cleared, so the callback
    // may open the overlay again.
    std::function<void()> closed = std::move(onClosedUnused);
    onClosedUnused = nullptr;
    GetGameObject().SetActive(false);
    if (closed) closed();
}

std::vector<Block*> BreakBlockSkillHelper::GetBreakingBlock(int centerRow, int centerCol) {
    std::vector<Block*> cells;
    GamePlay* board = Board();
    if (board == nullptr) return cells;
    const int rows = board->BoardSize();
    // The reach is clipped at the board's edges. With a reach of 1 on a 10 by 10 board, a tap at
    // (0,0) covers rows 0 to 1 and columns 0 to 1, four cells at most; a tap in the middle covers
    // nine.
    for (int r = std::max(0, centerRow - breakSize.x); r <= std::min(rows - 1, centerRow + breakSize.x); ++r) {
        const int columns = static_cast<int>(board->allRows[static_cast<size_t>(r)].size());
        for (int c = std::max(0, centerCol - breakSize.y); c <= std::min(columns - 1, centerCol + breakSize.y); ++c) {
            Block* cell = board->GetBlock(r, c);
            if (cell != nullptr && cell->GetBlockID() != BlockID::Empty) cells.push_back(cell);
        }
    }
    return cells;
}

void BreakBlockSkillHelper::OnBreakAtBlock(int row, int col) {
    // An empty check counts as paid. It is asked before any cell is touched, because Hide reports
    // the hammer as unused.
    if (canStillPay && !canStillPay()) {
        engine::Log::Warning("[BreakBlockSkillHelper] OnBreakAtBlock: the hammer is no longer paid for; it closes unused");
        Hide();
        return;
    }
    engine::Log::Info("Break at: (" + std::to_string(row) + "," + std::to_string(col) + ")");
    std::vector<Block*> cells = GetBreakingBlock(row, col);
    HammerSkillEffect* effect = nullptr;
    if (!cells.empty())
        if (PoolManager* pools = HammerPools()) effect = pools->Spawn<HammerSkillEffect>(HammerEffectPool);
    if (effect == nullptr) {
        BreakBlocks(cells);
        return;
    }
    // While the strike plays, the targets are hidden and the close button is off, so neither a
    // second tap nor that button can disturb the pending break.
    ShowContainer(false);
    SetCloseInteractable(false);
    effect->GetTransform().SetPosition(cells.front()->GetTransform().Position());
    engine::Weak<BreakBlockSkillHelper> self(this);
    // The cells are held weakly: a board rebuilt meanwhile breaks nothing.
    std::vector<engine::Weak<Block>> targets(cells.begin(), cells.end());
    effect->Show([self, targets] {
        BreakBlockSkillHelper* helper = self.Get();
        if (helper == nullptr) return;
        helper->ShowContainer(true);
        helper->SetCloseInteractable(true);
        std::vector<Block*> live;
        for (const engine::Weak<Block>& cell : targets)
            if (Block* block = cell.Get(); SceneObjects::IsLive(block)) live.push_back(block);
        helper->BreakBlocks(live);
    });
}

void BreakBlockSkillHelper::BreakBlocks(const std::vector<Block*>& blocks) {
    // The overlay closes before the board changes, and the success callback comes last, after the
    // cells have been handed to the board.
    GetGameObject().SetActive(false);
    if (GamePlay* board = Board()) board->BreakBlocks(blocks, true);
    if (std::function<void()> callback = TakeCallback()) callback();
}
