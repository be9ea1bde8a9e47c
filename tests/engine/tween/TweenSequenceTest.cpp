/*
 * Plays sequences on the test driver's clock and checks when their items run, using object
 * positions and a log of marks. A mark is logged as its label plus the tick it ran on, and the
 * figures work out to 60 ticks a second, so 0.25 s is tick 15. A typical test builds the timeline
 * first, advances it with Step, then compares positions and the whole log, which fixes both order
 * and timing. Building has to come before the first Step, because a started sequence refuses new
 * items.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"

using namespace engine;
using tween_tests::TweenFixture;

namespace {

class TweenSequence : public TweenFixture {
protected:
    // The three objects give the tests separate targets, so one item's movement can be read
    // without another item writing to the same transform.
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    GameObject& c = Make("C");
    float X(GameObject& o) const { return o.GetTransform().LocalPosition().x; }
};

TEST_F(TweenSequence, ItemsRunAtTheirPlacesAndCallbacksInOrder) {
    Sequence seq = Tweens::CreateSequence(driver.Runtime);
    // Append puts an item at the current end, and Join starts it together with the item appended
    // before. So a runs 0 to 0.5 s, b 0 to 0.25 s, the interval reaches 0.75 s, the callback sits
    // there and c runs to 1.25 s. InsertCallback names its own time and leaves the end where it
    // was.
    seq.Append(Tweens::LocalMove(a, {100, 0, 0}, 0.5f).OnComplete(Mark("A")))
        .Join(Tweens::LocalMove(b, {50, 0, 0}, 0.25f).OnStart(Mark("B start")).OnComplete(Mark("B")))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("callback"))
        .Append(Tweens::LocalMove(c, {10, 0, 0}, 0.5f).OnStart(Mark("C start")).OnComplete(Mark("C")))
        .InsertCallback(0.1f, Mark("early"))
        .OnStart(Mark("seq start"))
        .OnComplete(Mark("seq"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    // Tick 30 is 0.5 s. The b tween ended at tick 15, and its object has to hold the final value
    // while the sequence goes on.
    Step(30);
    EXPECT_EQ(X(a), 100.f);
    EXPECT_EQ(X(b), 50.f);
    EXPECT_EQ(X(c), 0.f); // not reached yet
    Step(45);
    EXPECT_EQ(X(c), 10.f);
    // Items that share a tick keep a fixed order: at tick 45 the callback comes before the start
    // of c, which was added after it, and at tick 75 the child completes before its sequence does.
    EXPECT_EQ(log, (std::vector<std::string>{"seq start@1", "B start@1", "early@6", "B@15", "A@30", "callback@45",
                                             "C start@45", "C@75", "seq@75"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, InsertPlacesAtATimeAndChildDelaysShiftTheirPlace) {
    Sequence seq = Tweens::CreateSequence(driver.Runtime);
    // The delay moves b from 0 to 0.25 s, so it starts at tick 15 and ends at 0.5 s. The item
    // inserted first starts later, at tick 30, and its end at 0.75 s sets the duration.
    seq.Insert(0.5f, Tweens::LocalMove(a, {1, 0, 0}, 0.25f).OnStart(Mark("A start")))
        .Insert(0, Tweens::LocalMove(b, {1, 0, 0}, 0.25f).SetDelay(0.25f).OnStart(Mark("B start")))
        .OnComplete(Mark("seq"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Step(45);
    EXPECT_EQ(log, (std::vector<std::string>{"B start@15", "A start@30", "seq@45"}));
}

TEST_F(TweenSequence, RestartLoopsRewindTheChildrenAndReplayCallbacks) {
    int steps = 0;
    Sequence seq = Tweens::CreateSequence(driver.Runtime);
    // Both appended tweens move a, so the second carries on from the 100 the first one left. One
    // pass lasts 0.5 s, or 30 ticks, and two loops make 60.
    seq.Append(Tweens::LocalMove(a, {100, 0, 0}, 0.25f))
        .Append(Tweens::LocalMove(a, {200, 0, 0}, 0.25f))
        .Join(Tweens::LocalMove(b, {50, 0, 0}, 0.25f).OnComplete(Mark("B")))
        .InsertCallback(0, Mark("zero"))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; })
        .OnComplete(Mark("seq"));
    // Tick 29 is the last one before the turn, so both objects are close to their ends without
    // having been reset.
    Step(29);
    EXPECT_GT(X(a), 190.f);
    EXPECT_GT(X(b), 45.f);
    Step(); // the second pass begins: back near the start, not at 200
    EXPECT_LT(X(a), 1.f);
    EXPECT_EQ(X(b), 0.f); // rewound, though its place in the timeline is still ahead
    EXPECT_EQ(steps, 1);
    Step(30);
    EXPECT_EQ(X(a), 200.f);
    EXPECT_EQ(X(b), 50.f);
    EXPECT_EQ(steps, 2);
    // The first pass is closed before the next one opens, which is why B comes ahead of zero at
    // tick 30. Child and inserted callbacks run once per pass, while the sequence's own completion
    // waits for the last pass.
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1", "B@30", "zero@30", "B@60", "seq@60"}));
}

TEST_F(TweenSequence, YoyoPlaysBackwardsAndEndsAtTheStart) {
    Sequence seq = Tweens::CreateSequence(driver.Runtime);
    // Linear easing turns position into a direct reading of time: 200 units in 30 ticks. Going
    // back, 15 ticks undo the second tween and leave a at 100, and 15 more undo the first.
    seq.Append(Tweens::LocalMove(a, {100, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(a, {200, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Mark("middle"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Mark("seq"));
    Step(30); // the turn is 10 ticks behind
    EXPECT_NEAR(X(a), 200.f, 0.01f);
    Step(15); // halfway back
    EXPECT_NEAR(X(a), 100.f, 0.1f);
    Step(15);
    EXPECT_EQ(X(a), 0.f);
    // The middle is passed once each way.
    EXPECT_EQ(log, (std::vector<std::string>{"middle@15", "middle@45", "seq@60"}));
}

TEST_F(TweenSequence, NestedSequencesRunInsideTheirParent) {
    Sequence inner = Tweens::CreateSequence(driver.Runtime);
    // The inner timeline has callbacks at 0 and 0.25 s. The outer interval shifts it by 0.25 s, so
    // they run at ticks 15 and 30, and b follows from 0.5 to 0.75 s.
    inner.AppendCallback(Mark("inner begins"))
        .Append(Tweens::LocalMove(a, {10, 0, 0}, 0.25f))
        .AppendCallback(Mark("inner ends"));
    Sequence outer = Tweens::CreateSequence(driver.Runtime);
    outer.AppendInterval(0.25f).Append(inner).Append(Tweens::LocalMove(b, {10, 0, 0}, 0.25f).OnComplete(Mark("B")));
    EXPECT_TRUE(inner.IsNested());
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Step(45);
    EXPECT_EQ(log, (std::vector<std::string>{"inner begins@15", "inner ends@30", "B@45"}));
    // The inner handle can still be asked for its state after nesting, and it reads inactive once
    // the parent has finished.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, NestedTweensAreControlledOnlyThroughTheSequence) {
    // The capture has to exist before the refused call, or the message would be logged with
    // nothing there to catch it.
    LogCapture capture;
    Tween child = Tweens::LocalMove(a, {100, 0, 0}, 0.25f);
    Sequence seq = Tweens::CreateSequence(driver.Runtime);
    seq.Append(child);
    EXPECT_TRUE(child.IsNested());
    // Kill on a nested tween logs a message and changes nothing else. The child goes on to 100 and
    // becomes inactive only when the sequence has played it.
    child.Kill();
    EXPECT_TRUE(capture.Contains("[Tween] Kill: a nested tween is controlled by its sequence"));
    EXPECT_TRUE(child.IsActive());
    Step(15);
    EXPECT_EQ(X(a), 100.f);
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequence, RunningTweensAndStartedSequencesRefuseNewItems) {
    LogCapture capture;
    // One second is long enough for this tween to be still running when it is offered to the
    // second sequence after a single tick.
    Tween running = Tweens::LocalMove(a, {100, 0, 0}, 1);
    Sequence seq = Tweens::CreateSequence(driver.Runtime);
    seq.Append(Tweens::LocalMove(b, {1, 0, 0}, 0.5f));
    Step();
    // Both calls in the chain are refused: the duration stays at 0.5 s and "late" is never logged.
    // The chain can still be written in one go, since a refused Append returns something to call
    // on.
    seq.Append(Tweens::LocalMove(c, {1, 0, 0}, 0.5f)).AppendCallback(Mark("late"));
    EXPECT_TRUE(capture.Contains("[Tween] Append: the tween has already started or is nested"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Sequence other = Tweens::CreateSequence(driver.Runtime);
    other.Append(running);
    EXPECT_TRUE(capture.Contains("[Tween] Append: the tween is already running or nested"));
    EXPECT_FALSE(running.IsNested());
    // The tween on c needs 30 ticks, so 40 are enough for it to end outside any sequence.
    Step(40);
    EXPECT_TRUE(log.empty());
    // The refused tween still runs on its own.
    EXPECT_EQ(X(c), 1.f);
}

TEST_F(TweenSequence, KillingItselfFromACallbackStopsTheRest) {
    Sequence seq = Tweens::CreateSequence(driver.Runtime);
    seq.Append(Tweens::LocalMove(a, {100, 0, 0}, 0.25f))
        .AppendCallback([&] { seq.Kill(); })
        .AppendCallback(Mark("after kill"))
        .Append(Tweens::LocalMove(b, {100, 0, 0}, 0.25f).OnStart(Mark("B start")))
        .OnKill(Mark("killed"))
        .OnComplete(Mark("seq"));
    Step(40);
    // A kill reports through OnKill alone; the completion callback stays silent.
    EXPECT_EQ(log, (std::vector<std::string>{"killed@15"}));
    EXPECT_EQ(X(b), 0.f);
}

TEST_F(TweenSequence, ABoundSequenceIsFoundByItsTarget) {
    // The sequence is bound to a although its only child moves b, so a lookup by a can succeed
    // only through the binding.
    Sequence seq = Tweens::CreateSequence(a);
    seq.Append(Tweens::LocalMove(b, {100, 0, 0}, 0.5f)).OnKill(Mark("killed"));
    Step(5);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The count is 1 for the whole sequence. Passing true puts b at its end value of 100 although
    // only 5 of the 30 ticks have passed, and the kill callback still runs.
    EXPECT_EQ(Tweens::KillTweensOf(a, true), 1);
    EXPECT_EQ(X(b), 100.f);
    EXPECT_EQ(log, (std::vector<std::string>{"killed@5"}));
}

} // namespace
