/*
 * Checks what becomes of a tween when it is killed through its target, when the target is
 * destroyed, and when the whole runtime goes away. A kill is a request and runs the kill
 * callbacks; destruction drops the tween silently, without another setter call or callback. Tweens
 * read and write their targets through captured references, so a setter that ran after destruction
 * would touch a dead object. The tests step the fixture's frame clock, act in between, and compare
 * the callback log and write counts afterwards.
 */
#include "TweenFixture.h"

#include "engine/ui/Image.h"

#include <memory>
#include <ostream>

using namespace engine;
using tween_tests::TweenFixture;

namespace {

// A tween target that is a component of its own, so it can be destroyed with or without its
// object. Writes counts the setter calls, which shows activity even when the value stays the same.
class Holder : public Component {
public:
    float Value = 0;
    int Writes = 0;
};

// Destroys its object from its own Update, before the frame's tween step.
class SelfDestroyer : public Component {
public:
    bool Armed = false;

protected:
    void Update() override {
        if (Armed) GetRuntime().Destroy(GetGameObject());
    }
};

class TweenLifetime : public TweenFixture {
public:
    // Moves Value to 1, by default over 30 frames. The lambdas keep a reference to h and do not
    // extend its life, so the tween has to stop once h is destroyed.
    Tween Counted(Holder& h, float seconds = 0.5f) {
        return Tweens::To(
            h, [&h] { return h.Value; },
            [&h](float v) {
                h.Value = v;
                ++h.Writes;
            },
            1, seconds);
    }
};

// Log lists the expected callbacks in order. With Complete set, each tween reports completion and
// then its kill before the next tween is handled.
struct KillCase {
    const char* Name;
    bool Complete;
    std::vector<std::string> Log;
};

// Names the case in test output.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.Name; }

class TweenKillByTarget : public TweenLifetime, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillByTarget, KillsOnlyTheTargetsTweens) {
    const KillCase& c = GetParam();
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    // Made before the scale tween, and the expected logs rely on that order.
    Tweens::LocalMove(a, {100, 0, 0}, 0.5f).OnComplete(Mark("move done")).OnKill(Mark("move killed"));
    Tweens::Scale(a, 2.f, 0.5f).OnComplete(Mark("scale done")).OnKill(Mark("scale killed"));
    Tween other = Tweens::LocalMove(b, {100, 0, 0}, 0.5f);
    Step(10);
    // Noted before the kill, because a kill without completing must leave the position where it
    // was.
    float x = a.GetTransform().LocalPosition().x;
    EXPECT_EQ(Tweens::KillTweensOf(a, c.Complete), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // Long enough for the tween on b to finish at frame 30, which shows that the kill did not
    // reach it. The entries for a all carry frame 10, so its callbacks ran inside KillTweensOf and
    // not in a later step.
    Step(30);
    EXPECT_EQ(log, c.Log);
    if (c.Complete) {
        EXPECT_EQ(a.GetTransform().LocalPosition().x, 100.f);
        EXPECT_EQ(a.GetTransform().LocalScale().x, 2.f);
    } else {
        EXPECT_EQ(a.GetTransform().LocalPosition().x, x);
        EXPECT_LT(a.GetTransform().LocalScale().x, 2.f);
    }
    EXPECT_EQ(b.GetTransform().LocalPosition().x, 100.f);
    EXPECT_FALSE(other.IsActive());
    // The tweens are already gone, so a second kill finds nothing and repeats no callback.
    EXPECT_EQ(Tweens::KillTweensOf(a, c.Complete), 0);
}

INSTANTIATE_TEST_SUITE_P(
    TweenKillModes, TweenKillByTarget,
    ::testing::Values(KillCase{"WithoutCompleting", false, {"move killed@10", "scale killed@10"}},
                      KillCase{
                          "Completing", true, {"move done@10", "move killed@10", "scale done@10", "scale killed@10"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Destroy receives the fixture as well, because some of the ways need to make another object or to
// step a frame.
struct DestroyCase {
    const char* Name;
    // Destroys the tween's target while a frame is prepared; returns after it is gone.
    std::function<void(TweenLifetime&, GameObject&, Holder&)> Destroy;
};

// Names the case in test output.
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.Name; }

class TweenDestroyedTarget : public TweenLifetime, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(TweenDestroyedTarget, NeverRunsItsSetterOrCallbacksAgain) {
    GameObject& object = Make("Target");
    Holder& holder = object.AddComponent<Holder>();
    // Counted outside the holder, as reading a field of the holder after its destruction would be
    // invalid. The setter shares ownership of the counter.
    auto writes = std::make_shared<int>(0);
    Tween tween = Tweens::To(
                      holder, [&holder] { return holder.Value; },
                      [&holder, writes](float v) {
                          holder.Value = v;
                          ++*writes;
                      },
                      1, 0.5f)
                      .OnUpdate(Mark("update"))
                      .OnComplete(Mark("complete"))
                      .OnKill(Mark("kill"));
    Step(5);
    // One write per frame. The later checks compare against this 5, so the test stops here if it
    // does not hold.
    ASSERT_EQ(*writes, 5);
    // Drops the update entries of the first five frames, so an entry found later, a kill callback
    // included, was made during or after the destruction.
    log.clear();
    GetParam().Destroy(*this, object, holder);
    // Expected at once, with no further step needed, even for the ways that go through Destroy and
    // not DestroyImmediate.
    EXPECT_FALSE(tween.IsActive());
    // The tween had 25 frames to go; 40 would show a late write or completion.
    Step(40);
    EXPECT_EQ(*writes, 5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    TweenDestroyWays, TweenDestroyedTarget,
    ::testing::Values(
        DestroyCase{"DestroyBetweenFrames", [](TweenLifetime&, GameObject& o, Holder&) { o.GetRuntime().Destroy(o); }},
        DestroyCase{"DestroyImmediate",
                    [](TweenLifetime&, GameObject& o, Holder&) { o.GetRuntime().DestroyImmediate(o); }},
        DestroyCase{"ComponentOnly", [](TweenLifetime&, GameObject& o, Holder& h) { o.GetRuntime().Destroy(h); }},
        DestroyCase{"ParentDestroyed",
                    [](TweenLifetime& t, GameObject& o, Holder&) {
                        // Reparent first, then drop the parent: the child goes with it.
                        GameObject& parent = t.Make("Parent");
                        o.SetParent(&parent);
                        o.GetRuntime().Destroy(parent);
                    }},
        DestroyCase{"InItsOwnUpdate",
                    [](TweenLifetime& t, GameObject& o, Holder&) {
                        // Destroyed during Update: the tween step of that same frame already skips it.
                        o.AddComponent<SelfDestroyer>().Armed = true;
                        // This is frame 6, and the write count must still be 5 afterwards.
                        t.Step();
                    }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenLifetime, ADeadChildIsSkippedWhileItsSequenceGoesOn) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    Holder& ha = a.AddComponent<Holder>();
    Holder& hb = b.AddComponent<Holder>();
    Sequence seq = Tweens::CreateSequence(driver.Runtime);
    seq.Append(Counted(ha).OnUpdate(Mark("A update")).OnComplete(Mark("A done")))
        .Join(Counted(hb))
        .OnComplete(Mark("seq"));
    Step(5);
    driver.Runtime.DestroyImmediate(a);
    log.clear();
    int writesB = hb.Writes;
    // Brings the sequence to frame 30, its planned end. B gets one write in each of these 25
    // frames, and the log holds only the sequence's own completion: nothing from A.
    Step(25);
    EXPECT_EQ(hb.Value, 1.f);
    EXPECT_EQ(hb.Writes, writesB + 25);
    EXPECT_EQ(log, (std::vector<std::string>{"seq@30"}));
}

TEST_F(TweenLifetime, ImageFadeStopsWithItsImage) {
    GameObject& object = Make("Icon");
    Image& image = object.AddComponent<Image>();
    image.SetColor({1, 0, 0, 1});
    Tween fade = Tweens::Fade(image, 0, 0.5f);
    Step(10);
    // Removes the component alone. The object lives on, which is why GetComponent can still be
    // asked on it below.
    driver.Runtime.Destroy(image);
    Step(30);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(object.GetComponent<Image>(), nullptr);
}

TEST_F(TweenLifetime, RuntimeTeardownDropsTweensWithoutCallbacks) {
    int callbacks = 0;
    {
        // Lives in its own block, so the whole runtime is torn down at the closing brace while the
        // counter outside can still be read.
        testing_support::FrameDriver other;
        other.LoadEmptyScene("T");
        GameObject& o = other.Runtime.Scenes().ActiveScene()->CreateObject("O");
        Tweens::LocalMove(o, {1, 0, 0}, 1).OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
        // Tied to the runtime itself and endless, so nothing but the teardown can end it; the
        // tween above is tied to an object in the scene.
        Tweens::To(
            other.Runtime, [] { return 0.f; }, [](float) {}, 1, 1)
            .SetLoops(-1)
            .OnKill([&] { ++callbacks; });
        other.Step(3);
    }
    EXPECT_EQ(callbacks, 0);
    // The fixture's runtime keeps stepping after the other one is gone, and its own manager must
    // hold none of those tweens.
    Step(3);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

} // namespace
