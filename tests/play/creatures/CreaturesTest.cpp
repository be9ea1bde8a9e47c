/*
 * Checks the creature pools and steps hives, bees and ladybugs through their timed shakes and
 * flights. Creatures are lent by the pools; a bee that lands and a ladybug that is caught go back
 * by themselves, while a hive is handed back by a call. Where a new shake or flight replaces a
 * running one, the tests step past the moment the old one would have ended. A ladybug and its cell
 * point at each other, so both links have to change together on a hop or a return.
 */
#include "CreaturesFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "play/board/Block.h"
#include "play/creatures/Bee.h"
#include "play/creatures/Hive.h"
#include "play/creatures/LadyBug.h"
#include "play/levels/LevelDesign.h"

#include <algorithm>

namespace creatures_tests {
namespace {

using engine::Vector3;

class CreaturesTest : public CreaturesFixture {
protected:
    // The second ladybug kind lets the pool test tell a lookup by kind from one that lends the
    // default bug.
    CreaturesTest() : CreaturesFixture({"LadyBug", "LadyBugRed"}) {}

    // The cell stands alone, without a board: a hop needs only its world position and its ladybug
    // mark.
    Block& Cell(Vector3 at) {
        engine::GameObject& object = scene->CreateObject("Cell");
        object.GetTransform().SetPosition(at);
        Block& cell = object.AddComponent<Block>();
        cell.PlaceBlock(BlockID::Block, true, "Block1");
        return cell;
    }
    static std::string Track0(const Hive& hive) { return hive.skeletonAnimation->CurrentAnimationName(0); }
};

TEST_F(CreaturesTest, RegisteredPoolsLendEachKindItsOwnView) {
    std::vector<std::string> ids;
    for (const PoolManager::Pool& pool : pools->pools) ids.push_back(pool.itemTemplate.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Hive", "Bee", "LadyBug", "LadyBugRed"}));

    EXPECT_NE(pools->Spawn<Hive>("Hive"), nullptr);
    EXPECT_NE(pools->Spawn<Bee>("Bee"), nullptr);
    LadyBug* red = pools->Spawn<LadyBug>("LadyBugRed");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->id, "LadyBugRed");

    // A second registration (or a kind pooled already) adds nothing.
    CreaturePools::Register(*pools, {"LadyBug", "Hive"});
    EXPECT_EQ(pools->pools.size(), 4u);
}

TEST(CreaturePoolsKindsTest, DefaultKindFirstThenTheKindsOfThePuzzleTable) {
    // The level design is a shared instance, so it is reset before and after to keep these puzzles
    // out of other tests.
    LevelDesign::LevelDesign::ResetInstanceForTests();
    auto& puzzles = LevelDesign::LevelDesign::Instance().Puzzles;
    puzzles.clear();
    auto withBugs = [](std::vector<std::string> kinds) {
        LevelDesign::PuzzleData puzzle;
        auto& bugs = puzzle.LadyBugModeConfig.emplace().LadyBugs.emplace();
        bugs.resize(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) bugs[i].Id = kinds[i];
        return puzzle;
    };
    puzzles.push_back(withBugs({"Spotted", "LadyBug"}));
    puzzles.push_back(LevelDesign::PuzzleData{});
    puzzles.push_back(withBugs({"Spotted", "", "Golden"}));
    // Spotted is in two puzzles but listed once, LadyBug is not repeated after the leading
    // default, and the empty kind and the puzzle without a ladybug config add nothing.
    EXPECT_EQ(CreaturePools::LadyBugKinds(), (std::vector<std::string>{"LadyBug", "Spotted", "Golden"}));
    LevelDesign::LevelDesign::ResetInstanceForTests();
}

TEST_F(CreaturesTest, HiveShakeCallsBackAtOnceAndAFreshShakeRestartsTheWaitForIdle) {
    Hive& hive = Spawn<Hive>("Hive");
    EXPECT_FALSE(hive.IsOnUsed()) << "handed out hidden";
    std::vector<Hive*> shaken;
    hive.Init("7", [&](Hive* h) { shaken.push_back(h); });
    EXPECT_TRUE(hive.IsOnUsed());
    EXPECT_EQ(hive.ID(), "7");
    EXPECT_EQ(Track0(hive), "Idle");
    ASSERT_GT(hive.shakeDuration, 0.1f);

    hive.Shake();
    EXPECT_EQ(shaken, std::vector<Hive*>{&hive});
    EXPECT_EQ(Track0(hive), "Shake");
    const int shake = FramesFor(hive.shakeDuration);
    driver.Step(shake / 2);
    hive.Shake();
    EXPECT_EQ(shaken.size(), 2u);
    // With a shake of 64 frames, say, the second starts at frame 32 and this step ends at frame
    // 65: past the first wait, but only 33 frames into the second. The next 32 frames pass the
    // second wait's end at frame 96.
    driver.Step(shake - shake / 2 + 1);
    EXPECT_EQ(Track0(hive), "Shake") << "the first wait was dropped";
    driver.Step(shake / 2);
    EXPECT_EQ(Track0(hive), "Idle");

    // Handed back mid-shake, it is free and its late idle call is gone.
    hive.Shake();
    // Handing the hive back does not reset its track. It still shows Shake a full wait later
    // because the idle call never ran.
    hive.ReturnPool();
    EXPECT_FALSE(hive.IsOnUsed());
    driver.Step(shake + 1);
    EXPECT_EQ(Track0(hive), "Shake");
}

TEST_F(CreaturesTest, HiveFrameScalesInWhenLitAndHidesWhenOff) {
    Hive& hive = Spawn<Hive>("Hive");
    hive.Init("1", {});
    engine::GameObject& frame = hive.border->GetGameObject();
    EXPECT_FALSE(frame.ActiveSelf());
    // The lit frame is active at once but starts at scale 0 and grows to 1 over the 0.5 s given.
    // Switching it off hides it within the call, without waiting.
    hive.Highlight(true, 0.5f);
    EXPECT_TRUE(frame.ActiveSelf());
    EXPECT_EQ(frame.GetTransform().LocalScale().x, 0);
    driver.Step(FramesFor(0.5f) + 1);
    EXPECT_FLOAT_EQ(frame.GetTransform().LocalScale().x, 1);
    hive.Highlight(false, 0.5f);
    EXPECT_FALSE(frame.ActiveSelf());
}

TEST_F(CreaturesTest, BeeGrowsThenShrinksAndIsBackInItsPoolBeforeItsCallback) {
    Bee& bee = Spawn<Bee>("Bee");
    const Vector3 start{0, 0, 0}, end{400, 800, 0};
    int landed = 0;
    // When the callback runs, the bee already counts as unused but still stands at the end point.
    bee.Move(start, end, [&] {
        ++landed;
        EXPECT_FALSE(bee.IsOnUsed());
        EXPECT_EQ(bee.GetTransform().Position(), end);
    });
    EXPECT_TRUE(bee.IsOnUsed());
    EXPECT_EQ(bee.GetTransform().Position(), start);
    EXPECT_EQ(bee.skeletonAnimation->CurrentAnimationName(0), "Fly");
    EXPECT_TRUE(bee.skeletonAnimation->GetCurrent(0).Loop());

    float biggest = 0;
    for (int frame = 0; frame < FramesFor(bee.moveDuration) + 2; ++frame) {
        driver.Step();
        // The peak scale falls inside the flight, so it is sampled every frame; a check after
        // landing would see only minScale.
        biggest = std::max(biggest, bee.GetTransform().LocalScale().x);
    }
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(biggest, bee.maxScale, 0.01f);
    EXPECT_NEAR(bee.GetTransform().LocalScale().x, bee.minScale, 0.01f);
}

TEST_F(CreaturesTest, BeeSentOffAgainDropsTheFirstFlightsCallback) {
    Bee& bee = Spawn<Bee>("Bee");
    int first = 0, second = 0;
    bee.Move({0, 0, 0}, {100, 100, 0}, [&] { ++first; });
    driver.Step(10);
    bee.Move({0, 0, 0}, {-100, 300, 0}, [&] { ++second; });
    // A full flight from the second start also runs past the end of the first, which began 10
    // frames earlier, so a surviving first callback would show up in the count.
    driver.Step(FramesFor(bee.moveDuration) + 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(bee.GetTransform().Position(), (Vector3{-100, 300, 0}));
}

TEST_F(CreaturesTest, LadyBugHopsCarryItsMarkAndLeaveOtherBugsMarksAlone) {
    LadyBug& bug = Spawn<LadyBug>("LadyBug");
    EXPECT_TRUE(bug.IsOnUsed()) << "shown when handed out";
    EXPECT_TRUE(bug.IsAlive);
    EXPECT_EQ(bug.GetTransform().LocalEulerAngles().z, 0);
    Block& a = Cell({100, 0, 0});
    Block& b = Cell({300, 200, 0});

    bug.MoveToBlock(&a);
    // Both links are set as the hop starts, while the bug is still on its way; its position
    // matches the cell only after moveDuration.
    EXPECT_EQ(a.ladyBug.Get(), &bug);
    EXPECT_EQ(bug.currentBlock.Get(), &a);
    EXPECT_EQ(StateOf(*bug.animator), "Fly");
    driver.Step(FramesFor(bug.moveDuration) + 2);
    EXPECT_EQ(bug.GetTransform().Position(), a.WorldPosition());
    EXPECT_EQ(StateOf(*bug.animator), "Idle");

    bug.MoveToBlock(&b);
    EXPECT_EQ(a.ladyBug.Get(), nullptr);
    EXPECT_EQ(b.ladyBug.Get(), &bug);

    // Another bug took b meanwhile: leaving b must not take its mark away.
    LadyBug& other = Spawn<LadyBug>("LadyBug");
    // The first bug is still lent out, so the pool has to give a different one.
    ASSERT_NE(&other, &bug);
    b.AssignLadyBug(&other);
    bug.MoveToBlock(&a);
    EXPECT_EQ(b.ladyBug.Get(), &other);
    EXPECT_EQ(a.ladyBug.Get(), &bug);

    // No cell: it flies nowhere and sits on nothing.
    driver.Step(FramesFor(bug.moveDuration) + 2);
    bug.MoveToBlock(nullptr);
    EXPECT_EQ(a.ladyBug.Get(), nullptr);
    EXPECT_EQ(bug.currentBlock.Get(), nullptr);
    driver.Step(FramesFor(bug.moveDuration) + 2);
    EXPECT_EQ(bug.GetTransform().Position(), a.WorldPosition());
}

TEST_F(CreaturesTest, CaughtLadyBugCallsBackOnceShakesAndReturnsAfterTheDelay) {
    LadyBug& bug = Spawn<LadyBug>("LadyBug");
    Block& cell = Cell({0, 0, 0});
    std::vector<std::string> caught;
    bug.Init("LadyBug", [&](LadyBug* l) { caught.push_back(l->ID()); });
    bug.MoveToBlock(&cell);
    driver.Step(FramesFor(bug.moveDuration) + 2);

    // The second catch must not report the bug again: the list below holds a single entry.
    bug.Clear(0.65f);
    bug.Clear(0.65f);
    EXPECT_EQ(caught, std::vector<std::string>{"LadyBug"});
    EXPECT_FALSE(bug.IsAlive);
    EXPECT_EQ(StateOf(*bug.animator), "Shake");
    // The delay of 0.65 s is 41.6 frames. After 41 frames the bug is still lent out, and the two
    // that follow reach frame 43, past the end.
    driver.Step(FramesFor(0.65f) - 1);
    EXPECT_TRUE(bug.IsOnUsed()) << "still shaking, not lent out";
    driver.Step(2);
    EXPECT_FALSE(bug.IsOnUsed());
    // The cell it sat on no longer carries a bug the pool may lend again.
    EXPECT_EQ(cell.ladyBug.Get(), nullptr);
    EXPECT_EQ(bug.currentBlock.Get(), nullptr);

    // Lent again it lives again; the old callback is gone.
    LadyBug& again = Spawn<LadyBug>("LadyBug");
    // The pool lends the same object again, so a callback kept from its last use would add a
    // second entry to the list when it is cleared below.
    EXPECT_EQ(&again, &bug);
    EXPECT_TRUE(again.IsAlive);
    again.Clear(0.65f);
    EXPECT_EQ(caught.size(), 1u);
}

TEST_F(CreaturesTest, LadyBugCaughtInFlightKeepsShaking) {
    LadyBug& bug = Spawn<LadyBug>("LadyBug");
    bug.MoveToBlock(&Cell({500, 500, 0}));
    driver.Step(4);
    // The catch comes four frames into the hop. The step after it passes the flight's planned end,
    // where the usual switch to Idle must not replace Shake. The 2 s delay has to outlast the
    // flight, or the bug would be back in its pool before the check.
    bug.Clear(2.f);
    driver.Step(FramesFor(bug.moveDuration) + 2);
    EXPECT_EQ(StateOf(*bug.animator), "Shake");
}

// The pool manager here is empty, so the fixture with its registered pools is not used. FlyBee
// returns false but still runs the landing callback once before it returns, so whatever the caller
// does on landing is not lost.
TEST(CreaturePoolsFlyBeeTest, WithoutABeePoolTheBeeLandsAtOnce) {
    testing_support::FrameDriver driver{Frame};
    engine::Scene& scene = driver.LoadEmptyScene("Play");
    scene.CreateObject("Pools").AddComponent<PoolManager>();
    driver.Step();
    engine::LogCapture log;
    int landed = 0;
    EXPECT_FALSE(CreaturePools::FlyBee({0, 0, 0}, {1, 1, 0}, [&] { ++landed; }));
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(log.Contains("Object with id: Bee is not exists in pool"));
}

TEST_F(CreaturesTest, FlyBeeLandsWhenTheFlightEnds) {
    int landed = 0;
    EXPECT_TRUE(CreaturePools::FlyBee({0, 0, 0}, {200, 600, 0}, [&] { ++landed; }));
    // One second is 64 frames: at frame 62 the bee is still in the air, and by frame 66 it has
    // landed.
    driver.Step(FramesFor(1.f) - 2);
    EXPECT_EQ(landed, 0);
    driver.Step(4);
    EXPECT_EQ(landed, 1);
}

} // namespace
} // namespace creatures_tests
