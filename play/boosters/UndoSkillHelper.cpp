/*
 * Keeps a bounded stack of board snapshots, newest last, and restores from it. A snapshot is taken
 * when a placement begins, waits in lastProgressCached, and joins the stack only when the finish
 * event confirms the placement. Undo takes the newest one off and hands it to the run controller.
 * The BREAK booster and a revive empty the stack, and OnNewMove tells listeners such as the UNDO
 * button to look again.
 */
#include "play/boosters/UndoSkillHelper.h"

#include "engine/core/Log.h"
#include "foundation/SkillButtonID.h"
#include "play/boosters/BoosterParts.h"
#include "play/boosters/UndoSnapshot.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShapePlacedData.h"

#include <exception>

namespace {

constexpr const char* BeginPlacing = "ON_BEGIN_PLACING_BLOCK";
constexpr const char* FinishPlacing = "ON_FINISH_PLACING_BLOCK";
constexpr const char* UsingSkill = "ON_USING_SKILL";
constexpr const char* UsingRevive = "ON_USING_REVIVE";

// Accepts the placement by value, pointer or const pointer. Any other payload gives null, and so
// may a stored pointer, so the caller checks.
const BlockShapePlacedData* PlacementOf(const std::any& data) {
    if (const auto* value = std::any_cast<BlockShapePlacedData>(&data)) return value;
    if (const auto* pointer = std::any_cast<BlockShapePlacedData*>(&data)) return *pointer;
    if (const auto* pointer = std::any_cast<const BlockShapePlacedData*>(&data)) return *pointer;
    return nullptr;
}

} // namespace

UndoSkillHelper::UndoSkillHelper() = default;
// Defined where UndoSnapshot is a complete type, which unique_ptr needs in order to delete it.
UndoSkillHelper::~UndoSkillHelper() = default;

std::vector<std::string> UndoSkillHelper::GetSubscribeEvents() {
    return {BeginPlacing, FinishPlacing, UsingSkill, UsingRevive};
}

void UndoSkillHelper::OnEvent(const std::string& eventId, const std::any& data) {
    if (eventId == BeginPlacing) {
        // A failed snapshot must not interrupt the placement: the cache is emptied, and this one
        // move cannot be undone.
        try {
            const GamePlayUI* run = BoosterParts::Run();
            if (run == nullptr) {
                engine::Log::Error("[UndoSkillHelper] no run controller: the move cannot be undone");
                lastProgressCached.reset();
                return;
            }
            lastProgressCached = UndoSnapshot::Take(*run);
        } catch (const std::exception& error) {
            lastProgressCached.reset();
            engine::Log::Error(std::string("[UndoSkillHelper] keeping the undo snapshot failed: ") + error.what());
        }
        return;
    }
    if (eventId == FinishPlacing) {
        try {
            const BlockShapePlacedData* placement = PlacementOf(data);
            // A shape that was not placed leaves the board as it was, so its snapshot is not kept.
            if (placement != nullptr && placement->IsPlaced && lastProgressCached) {
                boardMoves.push_back(std::move(lastProgressCached));
                const size_t most = static_cast<size_t>(std::max(0, maxStackCount));
                // Drops the oldest entries beyond the limit: with a maximum of 3 and 4 stored, the
                // first is erased. A negative maximum counts as 0 and empties the stack.
                if (boardMoves.size() > most)
                    boardMoves.erase(boardMoves.begin(), boardMoves.end() - static_cast<std::ptrdiff_t>(most));
                OnNewMove.Invoke();
            }
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("[UndoSkillHelper] keeping the undo snapshot failed: ") + error.what());
        }
        // Cleared on each path, so a snapshot cannot be paired with a later placement.
        lastProgressCached.reset();
        return;
    }
    if (eventId == UsingSkill) {
        const auto* skill = std::any_cast<SkillButtonID>(&data);
        if (skill == nullptr) {
            engine::Log::Error("[UndoSkillHelper] \"ON_USING_SKILL\" came without a booster id");
            return;
        }
        // Other boosters leave the stored moves in place.
        if (*skill == SkillButtonID::BREAK) Reset();
        return;
    }
    if (eventId == UsingRevive) Reset();
}

void UndoSkillHelper::Reset() {
    boardMoves.clear();
    // Listeners are told about the emptied stack too, so the UNDO button can disable itself.
    OnNewMove.Invoke();
}

void UndoSkillHelper::Undo() {
    if (boardMoves.empty()) return;
    // Ownership moves to this local, so the snapshot outlives its stack entry during the restore
    // and is freed on return. OnNewMove is not raised here; SkillButton refreshes itself after the
    // call.
    std::unique_ptr<UndoSnapshot> snapshot = std::move(boardMoves.back());
    boardMoves.pop_back();
    if (!snapshot) return;
    GamePlayUI* run = BoosterParts::Run();
    if (run == nullptr) {
        engine::Log::Error("[UndoSkillHelper] Undo: no run controller to restore the board");
        return;
    }
    run->RestoreSnapshot(*snapshot);
}
