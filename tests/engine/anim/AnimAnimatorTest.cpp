/*
 * Plays small clips through an Animator one frame at a time and checks which state is current,
 * which events fire and on which frame. The fixture builds the states and transitions once; each
 * test then sets parameters or calls Play, steps the clock and reads the shared log, where an
 * event stands as name@frame. A frame lasts 16667 microseconds, so 30 frames make 500010 and just
 * pass a half-second mark, and the expected frame numbers rest on that. The last part tests
 * transition conditions alone, on a bare parameter set without a clock.
 */
#include "AnimFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <ostream>

using namespace engine;
using anim_tests::AnimFixture;

namespace {

// Idle (looping, a tick halfway), Show (once, begin/mid/end events, a scale
// tween) and Hide (once); "play" shows from anywhere, Show returns to Idle at
// its end, "hidden" cross-fades Idle into Hide over 0.1 s.
class AnimAnimator : public AnimFixture {
public:
    AnimAnimator() {
        AnimationClip idle{"Idle", 1, true, {{0.5f, "tick"}}, {}, {}};
        // The sampled weight is kept so that the cross-fade test can see how much each clip
        // contributes.
        idle.Sample = [this](GameObject&, float, float weight) { idleWeight = weight; };
        animator.AddState("Idle", idle);
        AnimationClip show{"Show", 0.5f, false, {{0, "begin"}, {0.25f, "mid"}, {0.5f, "end"}}, {}, {}};
        show.Build = [this](GameObject& o) {
            showTween = Tweens::Scale(o, 1.5f, 0.5f);
            return showTween;
        };
        animator.AddState("Show", show);
        AnimationClip hide{"Hide", 0.25f, false, {}, {}, {}};
        hide.Sample = [this](GameObject&, float, float weight) { hideWeight = weight; };
        animator.AddState("Hide", hide);
        animator.AddTrigger("play");
        animator.AddBool("hidden");
        // The empty source name matches any state. The fade length is 0 and an exit time of -1
        // means none, so the trigger alone decides, and the switch takes no fade.
        animator.AddTransition({"", "Show", {AnimatorCondition::If("play")}, 0, -1, false});
        // With no condition, the exit time of 1, one full pass of the clip, is what lets Show
        // leave.
        animator.AddTransition({"Show", "Idle", {}, 0, 1, false});
        animator.AddTransition({"Idle", "Hide", {AnimatorCondition::If("hidden")}, 0.1f, -1, false});
        animator.EventFired.Add([this](const std::string& name) { Note(name); });
    }

    // Member initialisers run in this order before the constructor body, so the object exists when
    // the animator is added to it, and the animator when the body fills it.
    GameObject& object = Make("Effect");
    Animator& animator = object.AddComponent<Animator>();
    Tween showTween;
    // -1 is no valid weight, so it shows that Sample has not run yet.
    float idleWeight = -1, hideWeight = -1;
};

TEST_F(AnimAnimator, TriggerShowsAndTheClipReturnsToIdleAtItsEnd) {
    Step(10);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("play");
    Step();
    EXPECT_EQ(animator.CurrentStateName(), "Show");
    EXPECT_FALSE(animator.IsTriggerSet("play")); // used by the transition
    // Frames 11 to 40 give Show 30 frames, 500010 microseconds against a clip of 500000: the clip
    // is over while its state is still current.
    Step(29);
    EXPECT_EQ(animator.CurrentStateName(), "Show");
    EXPECT_GE(animator.NormalizedTime(), 1.f);
    Step(); // the exit time was reached last frame
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    Step(29);
    // The frame that enters a state already advances its clip: frames 11 to 25 are 15 frames,
    // 250005 microseconds, which raises mid. Idle starts again from zero on frame 41 and ticks 30
    // frames later, counted the same way, on frame 70.
    EXPECT_EQ(log, (std::vector<std::string>{"begin@11", "mid@25", "end@40", "tick@70"}));
}

TEST_F(AnimAnimator, ResetTriggerCancelsAndMisspeltParametersAreLogged) {
    LogCapture capture;
    Step();
    // Set and reset fall between the same two frames, so no update ever sees the trigger.
    animator.SetTrigger("play");
    animator.ResetTrigger("play");
    animator.SetTrigger("plya");
    Step(5);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(capture.Contains("[Animator] SetTrigger: no parameter 'plya'"));
    // The name exists but was declared as a trigger; a call of the wrong kind is logged too, with
    // its own message.
    animator.SetBool("play", true);
    EXPECT_TRUE(capture.Contains("[Animator] SetBool: parameter 'play' is not a bool"));
}

TEST_F(AnimAnimator, CrossFadeKeepsTheSourceCurrentUntilItEnds) {
    Step(3);
    animator.SetBool("hidden", true);
    Step();
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.NextStateName(), "Hide");
    // One frame into the fade of 100000 microseconds the target has weight 0.16667, and the source
    // keeps the rest.
    EXPECT_NEAR(hideWeight, 16667 / 100000.f, 1e-4);
    EXPECT_NEAR(idleWeight + hideWeight, 1, 1e-6);
    // Five frames make 83335 microseconds, still short of the fade's 100000.
    Step(4);
    EXPECT_TRUE(animator.IsInTransition());
    Step(); // 0.1 s of fade is over on the sixth frame
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Hide");
    EXPECT_EQ(hideWeight, 1);
    EXPECT_EQ(animator.NextStateName(), "");
}

TEST_F(AnimAnimator, LoopingClipRaisesItsEventOnEveryPass) {
    Step(180);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@30", "tick@90", "tick@150"}));
    // Normalized time counts whole passes as well as the fraction: 180 frames of a one-second clip
    // give 3.00006, not a value near 0.
    EXPECT_NEAR(animator.NormalizedTime(), 3, 0.01);
}

TEST_F(AnimAnimator, StateTweenStopsWhenTheStateIsLeft) {
    Step();
    // Play switches inside the call, so the state's tween is already active before the next frame.
    animator.Play("Show");
    EXPECT_TRUE(showTween.IsActive());
    Step(10);
    float scale = object.GetTransform().LocalScale().x;
    EXPECT_GT(scale, 1.f);
    animator.Play("Idle");
    EXPECT_FALSE(showTween.IsActive());
    Step(10);
    // An exact comparison works because nothing writes the scale once the tween is gone; Idle's
    // Sample only records a weight.
    EXPECT_EQ(object.GetTransform().LocalScale().x, scale);
}

TEST_F(AnimAnimator, PlayFromAnEventHandlerStopsTheRestOfThatClip) {
    // This handler comes on top of the fixture's logging one. Switching state in the middle of
    // event delivery must drop the events Show still had to raise.
    animator.EventFired.Add([this](const std::string& name) {
        if (name == "mid") animator.Play("Hide");
    });
    Step();
    animator.Play("Show");
    Step(40);
    // The event at time 0 waits for the first frame after Play, so begin is noted on frame 2.
    // Without the switch at mid, end would follow on frame 31, well within the 41 frames run.
    EXPECT_EQ(log, (std::vector<std::string>{"begin@2", "mid@16"}));
    EXPECT_EQ(animator.CurrentStateName(), "Hide");
}

TEST_F(AnimAnimator, ClipLengthsByNameAndUnknownStates) {
    LogCapture capture;
    EXPECT_FLOAT_EQ(animator.GetClipLength("Show"), 0.5f);
    EXPECT_EQ(animator.GetClipLength("Missing"), 0.f);
    // State and clip names differ here, which shows that the length is looked up by the clip's
    // name.
    animator.AddState("Praise", AnimationClip{"Praise_Normal", 1.2f, false, {}, {}, {}});
    EXPECT_FLOAT_EQ(animator.GetClipLength("Praise_Normal"), 1.2f);
    EXPECT_TRUE(animator.HasState("Praise"));
    animator.Play("Nowhere");
    EXPECT_TRUE(capture.Contains("[Animator] Play: no state 'Nowhere'"));
    // Such a transition has nothing to decide when it fires, so it is reported as soon as it is
    // added.
    animator.AddTransition({"Idle", "Show", {}, 0, -1, false});
    EXPECT_TRUE(capture.Contains("needs a condition or an exit time"));
}

TEST_F(AnimAnimator, DisablingStopsItAndEnablingStartsFromTheDefault) {
    Step();
    animator.Play("Show");
    Step(5);
    object.SetActive(false);
    EXPECT_FALSE(showTween.IsActive());
    Step(5);
    object.SetActive(true);
    // Checked before any step: enabling alone puts the default state back, and a trigger set right
    // afterwards must survive until the next update.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("play"); // as a pooled effect does right after showing itself
    Step();
    EXPECT_EQ(animator.CurrentStateName(), "Show");
}

// One row of the condition table: Set prepares the parameters, and Holds is the expected answer
// for Condition.
struct ConditionCase {
    const char* Name;
    AnimatorCondition Condition;
    std::function<void(AnimatorParameters&)> Set;
    bool Holds;
};

// Names the case in test output.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.Name; }

class AnimConditions : public ::testing::TestWithParam<ConditionCase> {};

// Declares one parameter of each type, so a row only sets what it needs; the name "missing" is
// deliberately left out.
TEST_P(AnimConditions, HoldOnlyForTheRightValues) {
    AnimatorParameters parameters;
    parameters.Declare("open", AnimatorParameters::Type::Bool);
    parameters.Declare("level", AnimatorParameters::Type::Int);
    parameters.Declare("speed", AnimatorParameters::Type::Float);
    parameters.Declare("go", AnimatorParameters::Type::Trigger);
    GetParam().Set(parameters);
    EXPECT_EQ(parameters.Holds(GetParam().Condition), GetParam().Holds);
}

// Limits are strict, so a level of 2 is not greater than 2. Equals is refused for a float even
// when compared with 0 and nothing was set. The last lambda turns the row name into the test name,
// so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AnimConditionModes, AnimConditions,
    ::testing::Values(
        ConditionCase{"BoolTrue", AnimatorCondition::If("open"), [](auto& p) { p.SetBool("open", true); }, true},
        ConditionCase{"BoolFalse", AnimatorCondition::If("open"), [](auto&) {}, false},
        ConditionCase{"IfNot", AnimatorCondition::IfNot("open"), [](auto&) {}, true},
        ConditionCase{"TriggerSet", AnimatorCondition::If("go"), [](auto& p) { p.SetTrigger("go"); }, true},
        ConditionCase{"TriggerReset", AnimatorCondition::If("go"),
                      [](auto& p) {
                          p.SetTrigger("go");
                          p.ResetTrigger("go");
                      },
                      false},
        ConditionCase{"GreaterAbove", AnimatorCondition::Greater("level", 2), [](auto& p) { p.SetInt("level", 3); },
                      true},
        ConditionCase{"GreaterEqual", AnimatorCondition::Greater("level", 2), [](auto& p) { p.SetInt("level", 2); },
                      false},
        ConditionCase{"LessFloat", AnimatorCondition::Less("speed", 0.5f), [](auto& p) { p.SetFloat("speed", 0.25f); },
                      true},
        ConditionCase{"EqualsInt", AnimatorCondition::Equals("level", 4), [](auto& p) { p.SetInt("level", 4); }, true},
        ConditionCase{"NotEqualInt", AnimatorCondition::NotEqual("level", 4), [](auto& p) { p.SetInt("level", 4); },
                      false},
        ConditionCase{"EqualsOnAFloatNeverHolds", AnimatorCondition::Equals("speed", 0), [](auto&) {}, false},
        ConditionCase{"Undeclared", AnimatorCondition::If("missing"), [](auto&) {}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
