/*
 * Steps tweens frame by frame on a manual clock and checks the values they write, when they start
 * and stop, and which callbacks they fire. The fixture supplies one object in an empty scene; a
 * test makes a tween through QVTweenManager or QVTweenExtentions, spends one frame arming it,
 * steps a known number of frames and reads the property back. A tween is a component on the object
 * it drives, so looking that component up tells whether it is still there. A reference to a tween
 * must not be used after the tween has finished and removed itself.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/EaseCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/tween/QVTweenExtentions.h"
#include "shell/tween/QVTweenManager.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Corvend::UITween;

// Frames of 1/64 s, so elapsed times add up exactly and a 1 s pass is 64 frames.
constexpr engine::Ticks Frame = 15625;
// Must agree with Frame: 64 frames of 15625 ticks are 1,000,000 ticks, one second. Being a power
// of two, it keeps the quarters and halves used below whole, at 16 and 32 frames.
constexpr int PerSecond = 64;

// Gives each test a fresh scene and target. The driver is a member with its own initializer, so it
// exists before the constructor body loads the scene; the two pointers only refer to objects that
// the scene holds.
class QVTweenTest : public ::testing::Test {
protected:
    QVTweenTest() {
        scene = &driver.LoadEmptyScene("Tween");
        object = &scene->CreateObject("Target");
    }

    engine::Transform& Target() { return object->GetTransform(); }
    float ScaleX() { return Target().LocalScale().x; }
    // The frame in which a tween is made only arms it; it moves from the next one.
    void Arm() { driver.Step(); }

    testing_support::FrameDriver driver{Frame};
    engine::Scene* scene = nullptr;
    engine::GameObject* object = nullptr;
};

// The expected curves are written out here independently of the tween code. At p = 0.25, EaseIn
// gives 0.015625 and EaseOut gives 1 - 0.421875 = 0.578125.
float EaseIn(float p) { return p * p * p; }
float EaseOut(float p) { return 1 - (1 - p) * (1 - p) * (1 - p); }

TEST(QVTweenEase, FormulasAtSeveralPoints) {
    // A curve that comes back to 0 cannot be mistaken for one of the other eases: it gives 0.5 at
    // p = 0.25, 1 at 0.5 and 0.4 at 0.8. Only Ease::Custom is expected to use it; the other three
    // get it as an argument and must ignore it.
    const engine::EaseCurve tent = engine::EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0}});
    const float points[] = {0.f, 0.1f, 0.25f, 0.5f, 0.8f, 1.f};
    for (float p : points) {
        SCOPED_TRACE(p);
        EXPECT_FLOAT_EQ(QVTweenBase::EaseProgress(Ease::Linear, p, tent), p);
        EXPECT_FLOAT_EQ(QVTweenBase::EaseProgress(Ease::EaseIn, p, tent), EaseIn(p));
        EXPECT_FLOAT_EQ(QVTweenBase::EaseProgress(Ease::EaseOut, p, tent), EaseOut(p));
        EXPECT_FLOAT_EQ(QVTweenBase::EaseProgress(Ease::Custom, p, tent), p <= 0.5f ? 2 * p : 2 - 2 * p);
    }
}

TEST_F(QVTweenTest, EachEaseShapesTheTweenedValue) {
    struct Case {
        const char* name;
        std::function<void(QVTweenBase&)> setUp; // nothing: the default ease
        std::function<float(float)> expected;
    };
    // Every case runs from 0 to 8 in one second, so the shown scale is 8 times the eased progress.
    // After a quarter of a second the default ease gives 8 * 0.015625 = 0.125, while linear gives
    // 2.
    const Case cases[] = {
        {"default eases in", nullptr, EaseIn},
        {"linear", [](QVTweenBase& t) { t.SetEase(Ease::Linear); }, [](float p) { return p; }},
        {"ease out", [](QVTweenBase& t) { t.SetEase(Ease::EaseOut); }, EaseOut},
        {"curve", [](QVTweenBase& t) { t.SetAnimation(engine::EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0}})); },
         [](float p) { return p <= 0.5f ? 2 * p : 2 - 2 * p; }},
    };
    // The cases share one object, so each tween has to be gone before the next is made; otherwise
    // two would write the same scale. The last check in the loop makes sure of that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target().SetLocalScale({0, 0, 0});
        QVVector3Tweener& tween = QVTweenManager::LocalScale(Target(), {0, 0, 0}, {8, 8, 8}, 1);
        if (c.setUp) c.setUp(tween);
        Arm();
        driver.Step(PerSecond / 4);
        EXPECT_NEAR(ScaleX(), 8 * c.expected(0.25f), 1e-4);
        driver.Step(PerSecond / 4);
        EXPECT_NEAR(ScaleX(), 8 * c.expected(0.5f), 1e-4);
        // This brings the total to 64 played frames, so progress is exactly 1. The curve case ends
        // at 0 there, not at the target 8, because the curve's own last value decides.
        driver.Step(PerSecond / 2);
        EXPECT_NEAR(ScaleX(), 8 * c.expected(1.f), 1e-4);
        driver.Step();
        EXPECT_EQ(object->GetComponent<QVVector3Tweener>(), nullptr) << "a finished tween removes itself";
    }
}

TEST_F(QVTweenTest, StartsAfterTheFrameItWasMadeInAndAfterItsDelay) {
    // 5 lies outside the tweened range of 0 to 1, so any early write by the tween would show.
    Target().SetLocalScale({5, 5, 5});
    QVFloatTweener& plain = QVTweenManager::LocalScaleX(Target(), 0, 1, 1);
    plain.SetEase(Ease::Linear);
    Arm();
    EXPECT_FLOAT_EQ(ScaleX(), 5) << "nothing moves in the frame the tween was made in";
    EXPECT_TRUE(plain.isPlaying);
    driver.Step();
    EXPECT_FLOAT_EQ(ScaleX(), 1.f / PerSecond) << "the first played frame advances by one frame time";
    plain.Pause();
    // Paused frames must not count as elapsed time. After these five and one resumed frame the
    // scale is 2/64; if they had counted, it would be 7/64.
    driver.Step(5);
    EXPECT_FLOAT_EQ(ScaleX(), 1.f / PerSecond) << "paused";
    plain.Resume();
    driver.Step();
    EXPECT_FLOAT_EQ(ScaleX(), 2.f / PerSecond);

    // A second object keeps this part apart from the first tween, which is still running on the
    // target.
    engine::GameObject& other = scene->CreateObject("Delayed");
    engine::Transform& t = other.GetTransform();
    t.SetLocalScale({5, 5, 5});
    QVFloatTweener& delayed = QVTweenManager::LocalScaleX(t, 0, 1, 1);
    delayed.SetEase(Ease::Linear).SetDelay(0.5f);
    Arm();
    // 31 frames after the arming one are 0.484375 s, just short of the delay; the 32nd reaches 0.5
    // s exactly.
    driver.Step(PerSecond / 2 - 1);
    EXPECT_FALSE(delayed.isPlaying);
    driver.Step();
    EXPECT_TRUE(delayed.isPlaying) << "playing half a second after the frame it was made in";
    EXPECT_FLOAT_EQ(t.LocalScale().x, 5) << "the property keeps its value until then";
    // The frame that ends the delay only switches the tween to playing. The value is first written
    // one frame later, with one frame's progress, just as without a delay.
    driver.Step();
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f / PerSecond);
}

TEST_F(QVTweenTest, ZeroDurationEndsInTheFirstPlayedFrame) {
    bool completed = false;
    QVTweenManager::AnchorX(Target(), 0, 40, 0).OnComplete([&] { completed = true; });
    // Even with no duration the arming frame neither moves nor completes the tween. The next frame
    // does both: it writes the end value and calls the completion.
    Arm();
    EXPECT_FALSE(completed);
    driver.Step();
    EXPECT_FLOAT_EQ(Target().AnchoredPosition().x, 40);
    EXPECT_TRUE(completed);
}

TEST_F(QVTweenTest, LoopsCountPassesAndPingPongCountsDouble) {
    struct Case {
        int count;
        LoopType type;
        // The loopCount expected right after SetLoop. Ping-pong counts above 1 are doubled, since
        // each round is a pass there and a pass back: 3 becomes 6. A ping-pong count of 1 stays 1
        // and plays only the way there.
        int storedCount;
        // Quarter-second passes until completion. It equals the stored count except for count 0,
        // which still plays one pass.
        int passes;
        // The numbers passed to OnLoopComplete, one per finished round. The last round is not
        // among them, because it is reported by OnComplete: three loops give 1 and 2, and two
        // ping-pong rounds over four passes give only 1.
        std::vector<int> loopCompletes;
        float endValue;
    };
    const Case cases[] = {
        {2, LoopType::PingPong, 4, 4, {1}, 0},   {3, LoopType::PingPong, 6, 6, {1, 2}, 0},
        {1, LoopType::PingPong, 1, 1, {}, 1},    {3, LoopType::Loop, 3, 3, {1, 2}, 1},
        {0, LoopType::Loop, 0, 1, {}, 1},
    };
    // 16 frames, matching the tween's 0.25 s duration. Change both together, or the reads below no
    // longer fall on the ends of passes.
    const int perPass = PerSecond / 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.type == LoopType::PingPong ? " ping-pong" : " loop"));
        Target().SetLocalScale({0, 0, 0});
        // The callbacks capture these locals by reference. That holds because each tween finishes
        // and is checked to be gone before the loop body ends.
        std::vector<int> loopCompletes;
        std::vector<float> passEnds;
        int completions = 0;
        QVFloatTweener& tween = QVTweenManager::LocalScaleX(Target(), 0, 1, 0.25f);
        tween.SetEase(Ease::Linear).SetLoop(c.count, c.type);
        tween.OnLoopComplete([&](int n) { loopCompletes.push_back(n); }).OnComplete([&] { ++completions; });
        // Read before any frame is stepped, while the tween surely exists.
        EXPECT_EQ(tween.loopCount, c.storedCount);
        Arm();
        for (int pass = 0; pass < c.passes; ++pass) {
            driver.Step(perPass);
            passEnds.push_back(ScaleX());
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(loopCompletes, c.loopCompletes);
        EXPECT_FLOAT_EQ(ScaleX(), c.endValue);
        for (size_t pass = 0; pass < passEnds.size(); ++pass) {
            // Passes are counted from 0, so the odd ones run backwards: two ping-pong rounds end
            // their passes at 1, 0, 1, 0.
            bool back = c.type == LoopType::PingPong && pass % 2 == 1;
            EXPECT_FLOAT_EQ(passEnds[pass], back ? 0.f : 1.f) << "pass " << pass + 1;
        }
        // One more pass of time shows that the completion is not repeated and that the component
        // has gone.
        driver.Step(perPass);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(object->GetComponent<QVFloatTweener>(), nullptr);
    }
}

TEST_F(QVTweenTest, LoopRestartsFromTheSameStart) {
    QVFloatTweener& tween = QVTweenManager::LocalScaleX(Target(), 2, 6, 0.25f);
    tween.SetEase(Ease::Linear).SetLoop(3, LoopType::Loop);
    Arm();
    driver.Step(PerSecond / 4);
    EXPECT_FLOAT_EQ(ScaleX(), 6);
    driver.Step();
    // The range of 4 is spread over 16 frames, so one frame into the second pass the scale is
    // 2.25. Carrying on from the end of the first pass would give 6.25.
    EXPECT_FLOAT_EQ(ScaleX(), 2 + 4.f / (PerSecond / 4)) << "the second pass starts over from 2";
}

TEST_F(QVTweenTest, EndlessTweenLivesUntilItsObjectGoes) {
    int completions = 0;
    std::vector<int> loops;
    // A count of -1 repeats without end, so this tween has to be stopped by destroying its object.
    QVTweenManager::LocalScaleX(Target(), 0, 1, 0.25f)
        .SetLoop(-1, LoopType::PingPong)
        .OnLoopComplete([&](int n) { loops.push_back(n); })
        .OnComplete([&] { ++completions; });
    Arm();
    driver.Step(PerSecond * 3);
    // Three seconds hold 12 passes of 0.25 s, which make 6 rounds there and back. With no last
    // round, every one is reported here, unlike in a counted loop.
    EXPECT_EQ(loops, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_NE(object->GetComponent<QVFloatTweener>(), nullptr);
    driver.Runtime.Destroy(*object);
    // Time goes on after the destruction, so a completion fired late or by the destruction itself
    // would be counted.
    driver.Step(PerSecond);
    EXPECT_EQ(completions, 0);
}

TEST_F(QVTweenTest, DestroyedTargetNeverCompletesAndACompletionMayDestroyIt) {
    bool completed = false;
    QVTweenManager::LocalScaleX(Target(), 0, 1, 0.25f).OnComplete([&] { completed = true; });
    Arm();
    // Two frames are only 1/32 s of the 0.25 s duration, so the object is destroyed in the middle
    // of the tween.
    driver.Step(2);
    driver.Runtime.Destroy(*object);
    driver.Step(PerSecond);
    EXPECT_FALSE(completed);

    engine::GameObject& other = scene->CreateObject("SelfDestroying");
    // The callback destroys the very object that carries the running tween, so the tween component
    // goes while its own completion is being called. The flag is still false at this point, as
    // checked above, so it can serve again.
    QVTweenManager::LocalScaleX(other.GetTransform(), 0, 1, 0.25f).OnComplete([&] {
        completed = true;
        driver.Runtime.DestroyImmediate(other);
    });
    Arm();
    driver.Step(PerSecond / 4 + 1);
    EXPECT_TRUE(completed);
    // The object is looked up by name, since the reference to it no longer refers to anything
    // after the callback.
    EXPECT_EQ(scene->Find("SelfDestroying"), nullptr);
}

TEST_F(QVTweenTest, TwoTweensOnOnePropertyBothRunAndTheLastAppliedShows) {
    QVVector3Tweener& first = QVTweenManager::LocalScale(Target(), {0, 0, 0}, {1, 1, 1}, 0.5f);
    QVVector3Tweener& second = QVTweenManager::LocalScale(Target(), {0, 0, 0}, {4, 4, 4}, 1);
    first.SetEase(Ease::Linear);
    second.SetEase(Ease::Linear);
    Arm();
    driver.Step(PerSecond / 4);
    EXPECT_EQ(object->GetComponents<QVVector3Tweener>().size(), 2u);
    // At 0.25 s the first tween is half done and writes 0.5, while the second is a quarter done
    // and writes 4 * 0.25 = 1. Reading 1 therefore shows which one wrote last.
    EXPECT_FLOAT_EQ(ScaleX(), 1) << "the second tween writes after the first";
    EXPECT_FLOAT_EQ(first.elapsedTime, 0.25f);
    // 33 frames have now been played: 32 finish the half-second tween, and one more leaves time
    // for its removal. The reference to the first tween must not be used from here on.
    driver.Step(PerSecond / 4 + 1);
    EXPECT_EQ(object->GetComponents<QVVector3Tweener>().size(), 1u) << "the shorter one finished";
}

TEST_F(QVTweenTest, TransformOperationsDriveTheirProperty) {
    engine::GameObject& parent = scene->CreateObject("Parent");
    // The parent's offset makes world and local positions differ, so a tween that mixes them up
    // fails. A world y of 250 must read back as a local y of 50, and world (110, 220) as local
    // (10, 20).
    parent.GetTransform().SetLocalPosition({100, 200, 0});
    struct Case {
        const char* name;
        std::function<QVTweenBase&(engine::Transform&)> start;
        std::function<engine::Vector3(engine::Transform&)> read;
        engine::Vector3 expected;
    };
    using V3 = engine::Vector3;
    // Expected values include the parts a tween must leave alone. AnchorX ends at (10, 7, 0),
    // where the 7 comes from the child's starting position, and LocalScaleY ends at (2, 3, 2).
    const Case cases[] = {
        {"AnchorX", [](auto& t) -> QVTweenBase& { return QVTweenManager::AnchorX(t, 0, 10, 0.25f); },
         [](auto& t) { return V3(t.AnchoredPosition()); }, {10, 7, 0}},
        {"AnchorY", [](auto& t) -> QVTweenBase& { return QVTweenManager::AnchorY(t, 0, 10, 0.25f); },
         [](auto& t) { return V3(t.AnchoredPosition()); }, {3, 10, 0}},
        {"AnchoredPosition", [](auto& t) -> QVTweenBase& { return QVTweenManager::AnchoredPosition(t, {0, 0}, {4, 5}, 0.25f); },
         [](auto& t) { return V3(t.AnchoredPosition()); }, {4, 5, 0}},
        {"PositionY is world", [](auto& t) -> QVTweenBase& { return QVTweenManager::PositionY(t, 0, 250, 0.25f); },
         [](auto& t) { return t.LocalPosition(); }, {3, 50, 0}},
        {"Position is world", [](auto& t) -> QVTweenBase& { return QVTweenManager::Position(t, {}, {110, 220, 0}, 0.25f); },
         [](auto& t) { return t.LocalPosition(); }, {10, 20, 0}},
        {"LocalPositionX", [](auto& t) -> QVTweenBase& { return QVTweenManager::LocalPositionX(t, 0, -6, 0.25f); },
         [](auto& t) { return t.LocalPosition(); }, {-6, 7, 0}},
        {"LocalRotationToZ keeps x and y", [](auto& t) -> QVTweenBase& { return QVTweenManager::LocalRotationToZ(t, 0, 90, 0.25f); },
         [](auto& t) { return t.LocalEulerAngles(); }, {30, 40, 90}},
        {"LocalRotationTo", [](auto& t) -> QVTweenBase& { return QVTweenManager::LocalRotationTo(t, {}, {1, 2, 3}, 0.25f); },
         [](auto& t) { return t.LocalEulerAngles(); }, {1, 2, 3}},
        {"LocalScaleY keeps x and z", [](auto& t) -> QVTweenBase& { return QVTweenManager::LocalScaleY(t, 1, 3, 0.25f); },
         [](auto& t) { return t.LocalScale(); }, {2, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& child = parent.CreateChild(c.name);
        engine::Transform& t = child.GetTransform();
        // Position and rotation start with a different value on each axis, so a swapped or
        // overwritten axis shows up in the result.
        t.SetLocalPosition({3, 7, 0});
        t.SetLocalEulerAngles({30, 40, 50});
        t.SetLocalScale({2, 2, 2});
        c.start(t);
        Arm();
        // These 16 frames play the whole 0.25 s, so the end values are compared and the ease does
        // not matter.
        driver.Step(PerSecond / 4);
        engine::Vector3 got = c.read(t);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3);
        EXPECT_NEAR(got.z, c.expected.z, 1e-3);
    }
}

TEST_F(QVTweenTest, TargetTweensDriveAlphaColourAndFill) {
    const engine::Color red{1, 0, 0, 1};
    struct Case {
        const char* name;
        std::function<QVTweenBase&(engine::GameObject&)> start;
        std::function<engine::Color(engine::GameObject&)> read; // fill amount and group alpha in .a
        // The expected value half way through a linear one-second tween. Going from red to (0, 1,
        // 0, 0) gives (0.5, 0.5, 0, 0.5), and a fill from 0 to 0.8 gives 0.4.
        engine::Color half;
    };
    const Case cases[] = {
        {"image alpha keeps the colour it had",
         [&](engine::GameObject& o) -> QVTweenBase& {
             auto& image = o.AddComponent<engine::Image>();
             image.SetColor({0.2f, 0.4f, 0.6f, 1});
             return QVTweenManager::SetAlpha(image, 1, 0, 1);
         },
         [](engine::GameObject& o) { return o.GetComponent<engine::Image>()->GetColor(); }, {0.2f, 0.4f, 0.6f, 0.5f}},
        {"text alpha",
         [&](engine::GameObject& o) -> QVTweenBase& {
             auto& text = o.AddComponent<engine::Text>();
             text.SetColor(red);
             return QVTweenManager::SetAlpha(text, 0, 1, 1);
         },
         [](engine::GameObject& o) { return o.GetComponent<engine::Text>()->GetColor(); }, {1, 0, 0, 0.5f}},
        {"sprite colour mixes every channel",
         [&](engine::GameObject& o) -> QVTweenBase& {
             auto& sprite = o.AddComponent<engine::SpriteRenderer>();
             return QVTweenManager::SetColor(sprite, red, {0, 1, 0, 0}, 1);
         },
         [](engine::GameObject& o) { return o.GetComponent<engine::SpriteRenderer>()->Color; }, {0.5f, 0.5f, 0, 0.5f}},
        {"image fill",
         [&](engine::GameObject& o) -> QVTweenBase& {
             auto& image = o.AddComponent<engine::Image>();
             return QVTweenManager::FillAmount(image, 0, 0.8f, 1);
         },
         [](engine::GameObject& o) { return engine::Color(0, 0, 0, o.GetComponent<engine::Image>()->FillAmount()); },
         {0, 0, 0, 0.4f}},
        {"group alpha",
         [&](engine::GameObject& o) -> QVTweenBase& {
             auto& group = o.AddComponent<engine::CanvasGroup>();
             return QVTweenManager::SetAlpha(group, 0, 1, 1);
         },
         [](engine::GameObject& o) { return engine::Color(0, 0, 0, o.GetComponent<engine::CanvasGroup>()->Alpha); },
         {0, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& o = scene->CreateObject(c.name);
        // Linear makes half the time mean half the change; with the default ease only an eighth of
        // it would be done by then. Each case has its own object, as the earlier tweens are still
        // only half played.
        c.start(o).SetEase(Ease::Linear);
        Arm();
        driver.Step(PerSecond / 2);
        engine::Color got = c.read(o);
        EXPECT_NEAR(got.r, c.half.r, 1e-4);
        EXPECT_NEAR(got.g, c.half.g, 1e-4);
        EXPECT_NEAR(got.b, c.half.b, 1e-4);
        EXPECT_NEAR(got.a, c.half.a, 1e-4);
    }
}

TEST_F(QVTweenTest, GroupAlphaAndFillDoNotStartOnAnInactiveObject) {
    engine::GameObject& panel = scene->CreateObject("Panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& image = panel.AddComponent<engine::Image>();
    // 0.3 is neither the start nor the end of the tweens below, so any write by them would be
    // noticed.
    group.Alpha = 0.3f;
    image.SetFillAmount(0.3f);
    panel.SetActive(false);
    QVTweenManager::SetAlpha(group, 0, 1, 0.25f);
    QVTweenManager::FillAmount(image, 0, 1, 0.25f);
    // Activating the object afterwards must not wake the tweens either: both values are still
    // untouched after a full second, four times their duration.
    panel.SetActive(true);
    driver.Step(PerSecond);
    EXPECT_FLOAT_EQ(group.Alpha, 0.3f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
}

TEST_F(QVTweenTest, ShortFormsStartFromTheCurrentValue) {
    Target().SetLocalScale({2, 2, 2});
    QVTweenExtentions::LocalScale(Target(), {4, 4, 4}, 1).SetEase(Ease::Linear);
    auto& text = object->AddComponent<engine::Text>();
    text.SetColor({1, 1, 1, 0.2f});
    QVTweenExtentions::SetAlpha(text, 1, 1).SetEase(Ease::Linear);
    // Like the scale and the alpha above, the start is set before the short form is called. Half
    // way, the three read 3 (from 2 to 4), 0.6 (from 0.2 to 1) and 15 (from 10 to 20).
    Target().SetAnchoredPosition({10, 0});
    QVTweenExtentions::AnchorX(Target(), 20, 1).SetEase(Ease::Linear);
    Arm();
    driver.Step(PerSecond / 2);
    EXPECT_FLOAT_EQ(ScaleX(), 3);
    EXPECT_NEAR(text.GetColor().a, 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(Target().AnchoredPosition().x, 15);
}

} // namespace
