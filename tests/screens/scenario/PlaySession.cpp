/*
 * Plays runs through the game's own screens: labelled buttons are tapped to reach a run, then
 * shapes are dragged onto the board until a condition holds. FindRun refreshes the four scene
 * pointers that the choosers, the drag and the board readers share, so it has to succeed before a
 * drop. PlayUntil ties these together, asking a chooser for a placement, dropping it, checking
 * that it landed and letting frames pass before the next one.
 */
#include "PlaySession.h"

#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/GamePlay.h"
#include "play/levels/LevelupSystem.h"
#include "play/playability/LiveBoard.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeContainer.h"

#include <algorithm>
#include <tuple>

namespace scenario {

// A move is dropped, the row refills (0.3 s wait, 0.5 s slide) and the run's
// save follows 1 s after the placement.
constexpr double AfterMove = 1.1;

void PlaySession::LaunchToHome() {
    TutorialAlreadySeen();
    Launch();
    // A fatal assertion returns only from the function it stands in, so the wrapper is what stops
    // this one too.
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
}

void PlaySession::PlayToTheEndScreen() {
    // PlayUntil also returns when no placement is left or the move limit is reached, so the rescue
    // is asserted separately.
    PlayUntil([this] { return RescuePathStarted(); }, [this] { return Careless(); });
    ASSERT_TRUE(RescuePathStarted()) << DescribeScreen();
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("No, thanks") != nullptr; }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("No, thanks"));
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("END GAME") != nullptr; }, 3)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("HOME") != nullptr; }, 4)) << DescribeScreen();
    StepSeconds(1.5);
}

void PlaySession::PlayClassic() {
    ASSERT_TRUE(TapLabel("CLASSIC"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
}

void PlaySession::PlayJourneyLevel(int level) {
    TilvaroUserData::Instance().SecuredData.JourneyLevel = level;
    TilvaroUserData::Instance().Save();
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
}

// Every call looks all four up again and overwrites the old pointers, so after a false result some
// may be null.
bool PlaySession::FindRun() {
    run = One<GamePlayUI>();
    board = One<GamePlay>();
    tray = One<BlockShapesController>();
    levels = One<LevelupSystem>();
    return run != nullptr && board != nullptr && tray != nullptr && levels != nullptr;
}

playability::Occupancy PlaySession::Occupancy() const { return playability::LiveBoard::Cells(*board); }

std::optional<PlaySession::Placement> PlaySession::Greedy() {
    if (!FindRun()) return std::nullopt;
    return playability::LiveBoard::Choose(*board, *tray);
}

// Fewest lines wins, then fewest contacts: 0 lines with 5 contacts beats 1 line with 2, and loses
// to 0 lines with 3. On a full tie the earlier candidate stays.
std::optional<PlaySession::Placement> PlaySession::Careless() {
    if (!FindRun()) return std::nullopt;
    std::optional<Placement> pick;
    for (Placement& candidate : playability::LiveBoard::AllPlacements(*board, *tray))
        if (!pick || std::tie(candidate.Lines, candidate.Contacts) < std::tie(pick->Lines, pick->Contacts))
            pick = std::move(candidate);
    return pick;
}

// Dereferences the tray and board unchecked and takes the slot as a valid index.
void PlaySession::Drop(const Placement& placement) {
    const ShapeContainer& slot = *tray->allShapeContainers[static_cast<size_t>(placement.Slot)];
    Pointer().DragAt(testing_support::PointerDriver::CentreOf(slot.GetGameObject()),
                     playability::LiveBoard::DropPoint(*board, *tray, placement), 6);
}

bool PlaySession::Landed(const Placement& placement) { return playability::LiveBoard::Landed(*board, placement); }

int PlaySession::PlayUntil(const std::function<bool()>& done, const Chooser& choose, int moveLimit) {
    int moves = 0;
    while (moves < moveLimit && !done()) {
        std::optional<Placement> move = choose();
        if (!move) break;
        Drop(*move);
        ++moves;
        const bool landed = Landed(*move);
        EXPECT_TRUE(landed) << "move " << moves << " did not land; " << DescribeScreen();
        // The failure above is not fatal, so the loop must end itself; the missed move is still
        // counted.
        if (!landed) break;
        // Running out of time here is the normal case between moves; the wait ends early once the
        // condition holds.
        StepUntil(done, AfterMove);
    }
    return moves;
}

// -1 means no run, which keeps it apart from a score of 0.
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
