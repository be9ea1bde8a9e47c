/*
 * Steps tweens frame by frame and checks their values, their callbacks and the exact frame on
 * which each thing happens. The expected frames follow from the clock: a step adds a fixed number
 * of ticks, and a tween ends on the first step that reaches its duration. Most tests animate a
 * Holder value or a position, record callbacks as label and frame, and compare the log. Further
 * tests cover loops, delays, pausing, time scale, handles that outlive their tween or runtime, and
 * punch and shake paths.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/tween/EaseFunctions.h"

#include <algorithm>
#include <ostream>
#include <memory>

using namespace engine;
using tween_tests::TweenFixture;

namespace {

// Owns a value for getter/setter tweens, as a widget would.
class Holder : public Component {
public:
    float Value = 0;
};

// Half a second is 500000 ticks, and 30 frames pass it by 10, so a frame is 16667 ticks. The
// rounding up matters: a tween of half a second ends on step 30 and not on step 31.
constexpr Ticks Frame = testing_support::FrameDriver::SixtyFps;

class TweenPlayback : public TweenFixture {
protected:
    // The base constructor has loaded the scene by now, so objects can be made here. The holder is
    // added to the object and must therefore be declared after it.
    GameObject& object = Make("Box");
    Holder& holder = object.AddComponent<Holder>();

    // The start value comes from the getter and not from an argument, so the tween runs from
    // whatever the holder contains when it starts.
    Tween ValueTween(float to, float seconds) {
        return Tweens::To(
            holder, [this] { return holder.Value; }, [this](float v) { holder.Value = v; }, to, seconds);
    }
};

TEST_F(TweenPlayback, DefaultEaseIsOutQuadAndTheEndLandsOnItsFrame) {
    int updates = 0;
    Tween tween = Tweens::LocalMove(object, {100, 0, 0}, 0.5f)
                      .OnStart(Mark("start"))
                      .OnUpdate([&] { ++updates; })
                      .OnComplete(Mark("complete"));
    EXPECT_TRUE(tween.IsPlaying());
    Step(15);
    // 15 * 16667 / 500000 = 0.50003. The exact tick count is used and not 0.5, so the comparison
    // can be tight; OutQuad gives about 75 here.
    float t = static_cast<float>(15 * Frame) / 500000.f;
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, 100 * EaseFunctions::Evaluate(Ease::OutQuad, t), 1e-3);
    // Frame 29 is at 483343 of 500000 ticks, so the tween must still be short of its end.
    Step(14);
    EXPECT_LT(object.GetTransform().LocalPosition().x, 100.f);
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_EQ(object.GetTransform().LocalPosition().x, 100.f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "complete@30"}));
    // The frame that completes the tween also counts as an update.
    EXPECT_EQ(updates, 30);
    Step(5);
    EXPECT_EQ(updates, 30);
}

TEST_F(TweenPlayback, StartValueIsReadWhenTheDelayRunsOut) {
    // Linear, so the values at frames 30 and 45 follow directly from the elapsed ticks.
    Tween tween = Tweens::LocalMove(object, {100, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(10);
    object.GetTransform().SetLocalPosition({50, 0, 0}); // moved by something else while waiting
    Step(20); // the delay ends at frame 30, with 10 ticks to spare
    // Ten ticks into the movement is 0.001 of the remaining 50. A start value read when the tween
    // was made would put the object near 0 here.
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, 50.f, 0.01f);
    Step(15);
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, 75.f, 0.1f);
    Step(15);
    EXPECT_EQ(object.GetTransform().LocalPosition().x, 100.f);
    EXPECT_FALSE(tween.IsActive());
}

// The two numbers are all that differs between the kinds of loop; duration, ease and frame counts
// are the same for each case.
struct LoopCase {
    const char* Name;
    LoopType Type;
    int Loops;
    float MidSecondPass; // the value 8 frames into the second pass
    float End;
};

// Names the case in test output.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.Name; }

class TweenLoops : public TweenPlayback, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PassesStepsAndEndValue) {
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    // 0 to 10 in a quarter second: each pass ends exactly on a 15th frame.
    Tween tween = ValueTween(10, 0.25f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.Loops, c.Type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
    Step(15);
    // The first pass ends at 250005 of 250000 ticks, and the 5 left over carry into the second
    // pass.
    EXPECT_EQ(steps, 1);
    Step(8);
    // Frame 23 is at 383341 ticks, so 133341 of the second pass have gone by, which is about 5.33
    // of 10.
    float inPass = static_cast<float>(23 * Frame - 250000) / 250000.f * 10;
    // A start of 0 or 10 adds this distance, giving 5.33 for Restart and 15.33 for Incremental. A
    // start of -10 stands for running down from 10, which gives 4.67 for both Yoyo cases.
    EXPECT_NEAR(holder.Value, c.MidSecondPass < 0 ? -c.MidSecondPass - inPass : c.MidSecondPass + inPass, 1e-3)
        << c.Name;
    // Stops one frame before the end: with 3 loops this is 21 more frames, up to frame 44 of 45.
    Step(15 * c.Loops - 23 - 1);
    EXPECT_EQ(steps, c.Loops - 1);
    EXPECT_EQ(completes, 0);
    Step();
    // The last pass reports its step as well as the completion of the whole tween.
    EXPECT_EQ(steps, c.Loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(holder.Value, c.End);
    EXPECT_FALSE(tween.IsActive());
}

// MidSecondPass: start of the second pass, negative when it runs backwards from there.
INSTANTIATE_TEST_SUITE_P(TweenLoopKinds, TweenLoops,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 3, 0, 10},
                                           LoopCase{"YoyoEven", LoopType::Yoyo, 2, -10, 0},
                                           LoopCase{"YoyoOdd", LoopType::Yoyo, 3, -10, 10},
                                           LoopCase{"Incremental", LoopType::Incremental, 3, 10, 30}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenPlayback, EndlessYoyoRunsUntilKilled) {
    int steps = 0, completes = 0, kills = 0;
    Tween tween = ValueTween(10, 0.25f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
    // Asked with loops counted in, an endless tween has no finite length and reports -1.
    EXPECT_EQ(tween.Duration(true), -1.f);
    // 150 frames are 2500050 ticks: ten full passes and 50 ticks of the eleventh, which moves the
    // value by only about 0.004.
    Step(150);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NEAR(holder.Value, 0, 0.01f); // an even number of passes: back at the start
    tween.Complete(); // ignored: an endless tween has no end
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    Step(30);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(completes, 0);
    // Comes from the explicit Kill alone; the ignored Complete has run no callback.
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenPlayback, ScaledDelayWaitsOutATimeScaleOfZeroUnscaledDoesNot) {
    auto& other = object.AddComponent<Holder>();
    Tween scaled = ValueTween(1, 0.5f).SetDelay(0.5f).OnStart(Mark("scaled start")).OnComplete(Mark("scaled done"));
    Tween unscaled = Tweens::To(
                         other, [&] { return other.Value; }, [&](float v) { other.Value = v; }, 1, 0.5f)
                         .SetDelay(0.5f)
                         .SetUpdate(TimeKind::Unscaled)
                         .OnStart(Mark("unscaled start"))
                         .OnComplete(Mark("unscaled done"));
    // Set after both tweens were made, so the scale has to be applied in each step and not fixed
    // at creation.
    driver.Runtime.Time().SetTimeScale(0);
    Step(60);
    EXPECT_EQ(holder.Value, 0);
    EXPECT_EQ(other.Value, 1);
    // Waiting out a time scale of zero is not a pause: the tween still counts as playing.
    EXPECT_TRUE(scaled.IsPlaying());
    driver.Runtime.Time().SetTimeScale(1);
    Step(60);
    EXPECT_EQ(holder.Value, 1);
    // The unscaled tween waits 30 frames and runs 30. The scaled one does the same, moved back by
    // the 60 frames that stood still.
    EXPECT_EQ(
        log, (std::vector<std::string>{"unscaled start@30", "unscaled done@60", "scaled start@90", "scaled done@120"}));
}

TEST_F(TweenPlayback, PauseHoldsTheTweenAndPlayResumesIt) {
    Tween tween = ValueTween(10, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("done"));
    Step(10);
    float held = holder.Value;
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Step(40);
    EXPECT_EQ(holder.Value, held);
    tween.Play();
    Step(20);
    // Ten frames before the pause, 40 held and 20 after it make 70, so held time does not count
    // towards the duration.
    EXPECT_EQ(log, (std::vector<std::string>{"done@70"}));
}

// A duration of zero still goes through one step: the value is set and both callbacks run on the
// next frame, not inside the call that makes the tween.
TEST_F(TweenPlayback, ZeroDurationEndsOnTheFirstFrame) {
    int steps = 0;
    ValueTween(4, 0).OnStepComplete([&] { ++steps; }).OnComplete(Mark("done"));
    Step();
    EXPECT_EQ(holder.Value, 4);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));
}

TEST_F(TweenPlayback, OvershootingEasePassesTheEndValue) {
    float highest = 0;
    // OutBack reaches about 1.099 at t = 0.6, so the value climbs to nearly 11 before it settles.
    // The 10.5 below leaves room for the sampling by frames.
    ValueTween(10, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] { highest = std::max(highest, holder.Value); });
    Step(30);
    EXPECT_GT(highest, 10.5f);
    EXPECT_EQ(holder.Value, 10);
}

TEST_F(TweenPlayback, CurveEaseFollowsItsKeys) {
    // Up and back: the value peaks halfway and ends where it began.
    ValueTween(10, 0.5f).SetEase(EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0}}));
    Step(15);
    EXPECT_NEAR(holder.Value, 10, 0.01f);
    Step(15);
    EXPECT_EQ(holder.Value, 0);
}

TEST_F(TweenPlayback, CallbacksMayKillAndMakeTweens) {
    int updates = 0, kills = 0;
    // Declared before it is assigned, because the update callback captures the handle by reference
    // and needs it to refer to the finished tween when it runs.
    Tween self;
    self = ValueTween(10, 1)
               .OnUpdate([&] {
                   if (++updates == 3) self.Kill();
               })
               .OnKill([&] { ++kills; });
    Tween follow;
    auto& other = object.AddComponent<Holder>();
    // 0.1 s is 100000 ticks and six frames are 100002, so this one completes on frame 6.
    ValueTween(1, 0.1f).OnComplete([&] {
        // Made during the tween step: it starts with the next frame.
        follow = Tweens::To(
                     other, [&] { return other.Value; }, [&](float v) { other.Value = v; }, 5, 0.1f)
                     .OnStart(Mark("follow start"));
        // Logged after the new tween is made. A tween that started within the same step would show
        // frame 6 in its own entry.
        log.push_back("first done@" + std::to_string(frame));
    });
    Step(20);
    // The kill in the third update takes effect at once, so no fourth update follows in the
    // remaining frames.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"first done@6", "follow start@7"}));
    EXPECT_EQ(other.Value, 5);
}

TEST_F(TweenPlayback, OldHandlesNeverReachAReusedSlot) {
    Tween first = ValueTween(1, 0.1f);
    Step(10);
    EXPECT_FALSE(first.IsActive());
    int kills = 0;
    // Made after the first tween has ended, so it may take over that tween's slot in the manager.
    Tween second = ValueTween(2, 1).OnKill([&] { ++kills; });
    // Calls through the ended handle must do nothing, even though another tween may now live in
    // the same place.
    first.Kill(true);
    first.SetEase(Ease::InBounce).Pause();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(first == second);
    Tween copy = second;
    EXPECT_TRUE(copy == second);
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    // A handle that was never given a tween accepts calls and ignores them.
    empty.Kill();
}

TEST_F(TweenPlayback, HandlesOutliveTheirRuntime) {
    Tween orphan;
    int called = 0;
    {
        // On the heap in a block of its own, so the runtime dies at the closing brace while the
        // handle declared outside remains.
        auto other = std::make_unique<testing_support::FrameDriver>();
        orphan = Tweens::To(
                     other->Runtime, [] { return 0.f; }, [&](float) { ++called; }, 1, 1)
                     .OnKill([&] { ++called; });
        other->Step(3);
        EXPECT_TRUE(orphan.IsActive());
    }
    // The counter is already above zero from the setter, so it is noted here, and the check below
    // covers only the calls made after the teardown.
    int afterTeardown = called;
    EXPECT_FALSE(orphan.IsActive());
    // With its runtime gone the handle must notice this on its own: neither completing through it
    // nor adding a callback may run anything.
    orphan.Kill(true);
    orphan.OnComplete([&] { ++called; });
    EXPECT_EQ(called, afterTeardown);
    // This runtime has its own tweens; nothing of the other one is left.
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

// Start makes the tween and Read picks the property it moves, so one test body can serve position
// and scale alike.
struct PathCase {
    const char* Name;
    std::function<Tween(GameObject&)> Start;
    std::function<Vector3(const Transform&)> Read;
    float Reach; // the largest distance from the start allowed
};

// Names the case in test output.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.Name; }

class TweenPunchShake : public TweenPlayback, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TweenPunchShake, EndsExactlyWhereItStarted) {
    const PathCase& c = GetParam();
    Transform& t = object.GetTransform();
    // Away from the origin, so a path that returned to zero instead of the start value would fail.
    t.SetLocalPosition({20, -10, 0});
    t.SetLocalScale({1, 1, 1});
    Vector3 start = c.Read(t);
    float furthest = 0;
    Tween tween = c.Start(object).OnUpdate([&] { furthest = std::max(furthest, (c.Read(t) - start).Length()); });
    Step(30);
    Vector3 end = c.Read(t);
    // Compared exactly: a small remainder would add up when an effect is played on the same object
    // again and again.
    EXPECT_EQ(end, start) << c.Name;
    // The lower bound shows that something moved at all, and the upper one allows a thousandth for
    // float rounding.
    EXPECT_GT(furthest, c.Reach * 0.3f) << c.Name;
    EXPECT_LE(furthest, c.Reach * 1.001f) << c.Name;
    EXPECT_FALSE(tween.IsActive());
}

// Reach is a length. The punch by 0.4 on two axes may go sqrt(0.32), about 0.566, from the start,
// while the shake by 0.2 on two axes has to stay within 0.2 in total.
INSTANTIATE_TEST_SUITE_P(
    TweenPathKinds, TweenPunchShake,
    ::testing::Values(
        PathCase{"PunchScale",
                 [](GameObject& o) {
                     return Tweens::PunchScale(o, {0.4f, 0.4f, 0}, 0.5f);
                 },
                 [](const Transform& t) { return t.LocalScale(); }, Vector2(0.4f, 0.4f).Length()},
        PathCase{"PunchPosition",
                 [](GameObject& o) {
                     return Tweens::PunchPosition(o, {0, 40, 0}, 0.5f, {.Vibrato = 6, .Elasticity = 0.5f});
                 },
                 [](const Transform& t) { return t.LocalPosition(); }, 40},
        PathCase{"ShakePosition", [](GameObject& o) { return Tweens::ShakePosition(o, 0.5f, 30.f); },
                 [](const Transform& t) { return t.LocalPosition(); }, 30},
        PathCase{"ShakeScaleSteady",
                 [](GameObject& o) {
                     // Without the fade the shake stays strong up to its last frames, so returning
                     // to the start must come from the end of the tween and not from a dying
                     // swing.
                     return Tweens::ShakeScale(o, 0.5f, {0.2f, 0.2f, 0}, {.Vibrato = 20, .FadeOut = false});
                 },
                 [](const Transform& t) { return t.LocalScale(); }, 0.2f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenPlayback, PunchHeadsTowardsThePunchFirst) {
    Tweens::PunchScale(object, {0.5f, 0.5f, 0}, 0.5f);
    // Two frames are early enough to catch the first swing, before the path turns back.
    Step(2);
    EXPECT_GT(object.GetTransform().LocalScale().x, 1.f);
}

TEST_F(TweenPlayback, ShakeFollowsTheSharedRandomSource) {
    // Plays one shake from the origin and returns the position after each update. The callback
    // refers to the local path, so the tween has to be over before the lambda returns; 15 frames
    // complete its 0.25 s.
    auto record = [&] {
        std::vector<Vector3> path;
        object.GetTransform().SetLocalPosition({0, 0, 0});
        Tweens::ShakePosition(object, 0.25f, 20.f).OnUpdate([&] {
            path.push_back(object.GetTransform().LocalPosition());
        });
        Step(15);
        return path;
    };
    Random::Shared().Seed(7);
    auto first = record();
    // Seeding again right before the second run brings the shared source back to the same state,
    // so the two paths must agree in all 15 positions.
    Random::Shared().Seed(7);
    auto again = record();
    Random::Shared().Seed(8);
    auto other = record();
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

} // namespace
