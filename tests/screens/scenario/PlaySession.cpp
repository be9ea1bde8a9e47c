#include "PlaySession.h"

#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/levels/LevelupSystem.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeBits.h"
#include "play/shapes/ShapeContainer.h"

#include <algorithm>
#include <tuple>

namespace scenario {

// A move is dropped, the row refills (0.3 s wait, 0.5 s slide) and the run's
// save follows 1 s after the placement.
constexpr double AfterMove = 1.1;

bool PlaySession::FindRun() {
    run = One<GamePlayUI>();
    board = One<GamePlay>();
    tray = One<BlockShapesController>();
    levels = One<LevelupSystem>();
    return run != nullptr && board != nullptr && tray != nullptr && levels != nullptr;
}

int PlaySession::SubGridSide() const { return board->enable3X3 ? GamePlay::SubGridSide(board->subGridSize) : 0; }

playability::Occupancy PlaySession::Occupancy() const {
    const int side = board->BoardSize();
    playability::Occupancy cells(static_cast<size_t>(side), std::vector<bool>(static_cast<size_t>(side)));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = !board->GetBlock(r, c)->IsAvailable();
    return cells;
}

playability::Offer PlaySession::Offer() const {
    playability::Offer slots;
    for (ShapeContainer* slot : tray->allShapeContainers) {
        const BlockShape* shape = slot->blockShape.Get();
        if (shape == nullptr) {
            slots.emplace_back();
            continue;
        }
        slots.emplace_back(shape->Orientation(ShapeBits::QuarterTurnsOf(shape->GetTransform().LocalEulerAngles().z)));
    }
    return slots;
}

std::optional<PlaySession::Placement> PlaySession::Greedy() {
    if (!FindRun()) return std::nullopt;
    return playability::GreedyPlayer::Choose(Occupancy(), Offer(), SubGridSide());
}

std::optional<PlaySession::Placement> PlaySession::Careless() {
    if (!FindRun()) return std::nullopt;
    std::optional<Placement> pick;
    for (Placement& candidate : playability::GreedyPlayer::AllPlacements(Occupancy(), Offer(), SubGridSide()))
        if (!pick || std::tie(candidate.Lines, candidate.Contacts) < std::tie(pick->Lines, pick->Contacts))
            pick = std::move(candidate);
    return pick;
}

void PlaySession::Drop(const Placement& placement) {
    ShapeContainer& slot = *tray->allShapeContainers[static_cast<size_t>(placement.Slot)];
    const BlockShape& shape = *slot.blockShape.Get();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto [r, c] : placement.Cells) {
        const engine::Vector3 p = board->GetBlock(r, c)->GetTransform().Position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The shape rides its drag offset above the finger.
    const float unit = slot.GetTransform().LossyScale().y;
    const engine::Vector2 to{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f - shape.dragOffset * unit};
    Pointer().DragAt(testing_support::PointerDriver::CentreOf(slot.GetGameObject()), to, 6);
}

bool PlaySession::Landed(const Placement& placement) {
    if (placement.Lines > 0) return true;
    for (auto [r, c] : placement.Cells)
        if (board->GetBlock(r, c)->IsAvailable()) return false;
    return true;
}

int PlaySession::PlayUntil(const std::function<bool()>& done, const Chooser& choose, int moveLimit) {
    int moves = 0;
    while (moves < moveLimit && !done()) {
        std::optional<Placement> move = choose();
        if (!move) break;
        Drop(*move);
        ++moves;
        const bool landed = Landed(*move);
        EXPECT_TRUE(landed) << "move " << moves << " did not land; " << DescribeScreen();
        if (!landed) break;
        StepUntil(done, AfterMove);
    }
    return moves;
}

int PlaySession::Score() { return FindRun() ? levels->baseData.TotalPoints() : -1; }

int PlaySession::FilledCells() {
    if (!FindRun()) return -1;
    int filled = 0;
    for (const auto& row : Occupancy()) filled += static_cast<int>(std::count(row.begin(), row.end(), true));
    return filled;
}

std::string PlaySession::Grid() {
    if (!FindRun()) return {};
    std::string out;
    for (const auto& row : Occupancy()) {
        for (bool filled : row) out += filled ? '#' : '.';
        out += '\n';
    }
    return out;
}

bool PlaySession::RescuePathStarted() { return FindRun() && run->isOnRescue; }

} // namespace scenario
