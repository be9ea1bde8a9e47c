/*
 * Plays named animations on the numbered tracks of a SkeletonAnimation and checks how entries
 * queue up, replace each other and report back. SetAnimation and AddAnimation return a TrackEntry,
 * on which Watch hangs callbacks that write to the shared log; skeleton events go there too, with
 * their track number in front. Frames last 16667 microseconds, so an event at 0.2 s comes on the
 * twelfth frame of its entry, at 200004.
 */
#include "AnimFixture.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using anim_tests::AnimFixture;

namespace {

class AnimSkeleton : public AnimFixture {
public:
    AnimSkeleton() {
        skeleton.DefineAnimation({"attack", 0.5f, false, {{0.2f, "hit"}, {0.4f, "whoosh"}}, {}, {}});
        // The clip itself is marked as not looping; the flag passed with SetAnimation or
        // AddAnimation decides for each entry.
        skeleton.DefineAnimation({"idle", 1, false, {{0.5f, "blink"}}, {}, {}});
        AnimationClip walk{"walk", 0.25f, false, {}, {}, {}};
        walk.Build = [this](GameObject& o) {
            // The handle is kept so that tests can see whether the tween stops together with its
            // entry.
            walkTween = Tweens::RotateZ(o, 30, 0.25f).SetLoops(-1, LoopType::Yoyo);
            return walkTween;
        };
        skeleton.DefineAnimation(walk);
        skeleton.EventFired.Add([this](const TrackEntry& e, const std::string& name) {
            Note(std::to_string(e.TrackIndex()) + ":" + name);
        });
    }

    // Marks start, complete and end of an entry under its animation's name.
    TrackEntry Watch(TrackEntry entry) {
        std::string name = entry.AnimationName();
        return entry.OnStart(Mark(name + " start")).OnComplete(Mark(name + " complete")).OnEnd(Mark(name + " end"));
    }

    GameObject& object = Make("Hammer");
    SkeletonAnimation& skeleton = object.AddComponent<SkeletonAnimation>();
    Tween walkTween;
};

TEST_F(AnimSkeleton, QueuedEntryStartsWhenTheOneBeforeEnds) {
    TrackEntry attack = Watch(skeleton.SetAnimation(0, "attack", false));
    TrackEntry idle = Watch(skeleton.AddAnimation(0, "idle", true));
    EXPECT_EQ(skeleton.CurrentAnimationName(0), "attack");
    EXPECT_FLOAT_EQ(skeleton.GetAnimationLength("attack"), 0.5f);
    Step(30);
    EXPECT_FALSE(attack.IsValid());
    EXPECT_EQ(skeleton.CurrentAnimationName(0), "idle");
    // The 10 ticks left over when attack ended went to idle.
    EXPECT_NEAR(idle.TrackTime(), 10e-6, 1e-9);
    // Idle completes on frame 90: 60 frames plus the 10 microseconds carried over make 1000030,
    // past its length of one second.
    Step(60);
    EXPECT_EQ(log, (std::vector<std::string>{"attack start@1", "0:hit@12", "0:whoosh@24", "attack complete@30",
                                             "attack end@30", "idle start@30", "0:blink@60", "idle complete@90"}));
    EXPECT_EQ(idle.CompletedPasses(), 1);
}

TEST_F(AnimSkeleton, DelayCountsFromTheEndOfTheCurrentLoop) {
    skeleton.SetAnimation(0, "walk", true);
    Step(20); // into walk's second loop
    Watch(skeleton.AddAnimation(0, "attack", false, 0.1f));
    // Runs on to frame 50, by which time attack has raised its own hit event as well, so only the
    // first log line is compared.
    Step(30);
    // walk finishes that loop at 0.5 s, then 0.1 s more: attack starts at 0.6 s, frame 36.
    EXPECT_EQ(log.front(), "attack start@36");
    EXPECT_FALSE(walkTween.IsActive()); // walk's tween stopped with it
}

TEST_F(AnimSkeleton, EmptyTrackWaitsOutTheDelay) {
    Watch(skeleton.AddAnimation(1, "walk", false, 0.5f));
    EXPECT_EQ(skeleton.CurrentAnimationName(1), "");
    // On an empty track the delay counts from the call: 29 frames are 0.483 s, and the thirtieth
    // passes 0.5 s.
    Step(29);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"walk start@30"}));
}

TEST_F(AnimSkeleton, SetAnimationReplacesTheEntryAndItsQueue) {
    TrackEntry first = Watch(skeleton.SetAnimation(0, "idle", false));
    TrackEntry queued = Watch(skeleton.AddAnimation(0, "attack", false));
    Step(10);
    TrackEntry walk = skeleton.SetAnimation(0, "walk", true);
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(queued.IsValid());
    EXPECT_TRUE(walk.IsValid());
    EXPECT_TRUE(walkTween.IsActive());
    Step(60);
    // The ends are noted on frame 10, so they are raised inside SetAnimation and not on the next
    // step. The queued attack gets an end without ever having started, and neither entry reports
    // complete.
    EXPECT_EQ(log, (std::vector<std::string>{"idle start@1", "idle end@10", "attack end@10"}));
    EXPECT_EQ(walk.CompletedPasses(), 4); // 0.25 s passes in one second
}

TEST_F(AnimSkeleton, TracksPlayIndependentlyAndAOneShotHoldsItsEnd) {
    skeleton.SetAnimation(0, "idle", true);
    skeleton.SetAnimation(1, "attack", false);
    int completes = 0;
    skeleton.Completed.Add([&](const TrackEntry&) { ++completes; });
    Step(120);
    EXPECT_EQ(log, (std::vector<std::string>{"1:hit@12", "1:whoosh@24", "0:blink@30", "0:blink@90"}));
    // 120 frames are 2.00004 s, two passes of idle. Attack completes once at 0.5 s and then stays
    // current until its track is cleared.
    EXPECT_EQ(completes, 3); // attack once, idle twice
    EXPECT_EQ(skeleton.CurrentAnimationName(1), "attack");
    EXPECT_EQ(skeleton.GetCurrent(1).CompletedPasses(), 1);
    skeleton.ClearTrack(1);
    EXPECT_EQ(skeleton.CurrentAnimationName(1), "");
}

TEST_F(AnimSkeleton, CompleteCallbackMayChainTheNextAnimation) {
    // Walk completes on frame 15, at 250005 microseconds. An entry set from the callback starts on
    // the following frame, unlike a queued one, which starts in the frame where its predecessor
    // ends.
    skeleton.SetAnimation(0, "walk", false).OnComplete([this] { Watch(skeleton.SetAnimation(0, "attack", false)); });
    Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"attack start@16", "0:hit@27"}));
}

TEST_F(AnimSkeleton, UnknownAnimationsAreLoggedAndGiveNoEntry) {
    LogCapture capture;
    TrackEntry entry = skeleton.SetAnimation(0, "jump", false);
    EXPECT_FALSE(entry.IsValid());
    EXPECT_TRUE(capture.Contains("[SkeletonAnimation] SetAnimation: no animation 'jump'"));
    EXPECT_EQ(skeleton.GetAnimationLength("jump"), 0.f);
    // Callers chain callbacks without checking the entry, so this must do nothing on an invalid
    // one.
    entry.OnComplete([] {});
}

} // namespace
