/*
 * Checks what tweens write into components and transforms: alpha, colour, counted numbers, text,
 * position, scale and rotation. Each test starts its tweens on a widget or a child object, steps
 * the driver at 60 ticks a second and reads the target back, often halfway and at the end. Options
 * such as easing, SetRelative and From are set on the returned tween before the first step. The
 * fades share one parameterised body, fed by a starter function for each component type.
 */
#include "TweenFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <ostream>

using namespace engine;
using tween_tests::TweenFixture;

namespace {

// Gives Count and Fill a component to be tied to. The tweens reach the number itself only through
// the lambdas passed in, so the component needs no tween code.
class Holder : public Component {
public:
    float Fill = 0;
};

class TweenValues : public TweenFixture {
protected:
    GameObject& object = Make("Widget");
};

// Hides the component type behind a tween and a reader, so one test body serves them all. The
// readers capture their component by reference and are valid only while the object keeps it.
struct FadeCase {
    const char* Name;
    // Makes the faded component (red, opaque) and returns its tween and a reader of its colour.
    std::function<std::pair<Tween, std::function<Color()>>(GameObject&)> Start;
};

// Names the case in test output.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.Name; }

class TweenFades : public TweenValues, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(TweenFades, ChangeOnlyTheAlpha) {
    auto [tween, read] = GetParam().Start(object);
    tween.SetEase(Ease::Linear);
    Step(15);
    // Tick 15 is half of the 0.5 s fade from 1 to 0.2, so alpha has lost half of 0.8 and stands at
    // 0.6. Linear easing is needed for that midpoint to be predictable.
    EXPECT_NEAR(read().a, 1 - 0.5f * 0.8f, 1e-3);
    Step(15);
    EXPECT_FLOAT_EQ(read().a, 0.2f);
    // Red and green are read at the end to show that the fade wrote alpha and left the other
    // channels as they were.
    EXPECT_EQ(read().r, 1.f);
    EXPECT_EQ(read().g, 0.f);
}

// The last argument turns each case's name into the test suffix, so names must be unique and use
// only characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(TweenFadeTargets, TweenFades,
                         ::testing::Values(FadeCase{"Image",
                                                    [](GameObject& o) {
                                                        Image& image = o.AddComponent<Image>();
                                                        image.SetColor({1, 0, 0, 1});
                                                        return std::pair<Tween, std::function<Color()>>{
                                                            Tweens::Fade(image, 0.2f, 0.5f),
                                                            [&image] { return image.GetColor(); }};
                                                    }},
                                           FadeCase{"Text",
                                                    [](GameObject& o) {
                                                        Text& text = o.AddComponent<Text>();
                                                        text.SetColor({1, 0, 0, 1});
                                                        return std::pair<Tween, std::function<Color()>>{
                                                            Tweens::Fade(text, 0.2f, 0.5f),
                                                            [&text] { return text.GetColor(); }};
                                                    }},
                                           FadeCase{"CanvasGroup",
                                                    [](GameObject& o) {
                                                        CanvasGroup& group = o.AddComponent<CanvasGroup>();
                                                        return std::pair<Tween, std::function<Color()>>{
                                                            Tweens::Fade(group, 0.2f, 0.5f), [&group] {
                                                                // The group offers an alpha but no colour here, so
                                                                // the reader wraps it in a fixed red to fit the
                                                                // shared checks.
                                                                return Color{1, 0, 0, group.Alpha};
                                                            }};
                                                    }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenValues, ColourAndFadeRunSideBySide) {
    Image& image = object.AddComponent<Image>();
    image.SetColor({1, 0, 0, 1});
    Tweens::ColorTo(image, {0, 0, 1, 1}, 0.5f);
    // This fade is over at tick 15. The colour tween writes all four channels until tick 30, so
    // alpha ends at its own 1 and not at 0.25.
    Tweens::Fade(image, 0.25f, 0.25f);
    Step(30);
    EXPECT_EQ(image.GetColor(), (Color{0, 0, 1, 1})); // the colour tween ran last and brought its own alpha
    Image& other = object.AddComponent<Image>();
    other.SetColor({1, 1, 1, 1});
    Tweens::ColorTo(other, {0, 0, 0, 1}, 0.5f);
    // Both tweens now end on the same tick, so creation order decides: the colour writes {0, 0, 0,
    // 1}, then the fade sets alpha to 0.25 on top of it.
    Tweens::Fade(other, 0.25f, 0.5f);
    Step(30);
    EXPECT_EQ(other.GetColor(), (Color{0, 0, 0, 0.25f})); // the fade ran last and kept the colour's channels
}

TEST_F(TweenValues, CountWritesEachNumberOnceAndEndsOnTheLast) {
    Holder& holder = object.AddComponent<Holder>();
    std::vector<int> written;
    // Ten steps over 60 ticks make six ticks per number, so many ticks land on a number already
    // written. Only a change may reach the callback, which gives 11 calls for 0 to 10.
    Tweens::Count(holder, 0, 10, 1, [&](int v) { written.push_back(v); }).SetEase(Ease::Linear);
    Step(60);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), 0);
    EXPECT_EQ(written.back(), 10);
    EXPECT_EQ(written.size(), 11u);
    // Steps of exactly one rule out repeated and skipped numbers, which the size and the two ends
    // alone would not.
    for (size_t i = 1; i < written.size(); ++i) EXPECT_EQ(written[i], written[i - 1] + 1);
}

TEST_F(TweenValues, CountTextFormatsIntoTheText) {
    Text& text = object.AddComponent<Text>();
    // The formatter receives the whole number and returns the full string. Halfway from 100 to 200
    // it is given 150.
    Tweens::CountText(text, 100, 200, 1, [](int v) { return "+" + std::to_string(v) + " pts"; }).SetEase(Ease::Linear);
    Step(30);
    EXPECT_EQ(text.GetText(), "+150 pts");
    Step(30);
    EXPECT_EQ(text.GetText(), "+200 pts");
    // Without a formatter the bare number is written. This also counts downwards, and 0.1 s is 6
    // ticks.
    Tweens::CountText(text, 5, 0, 0.1f);
    Step(6);
    EXPECT_EQ(text.GetText(), "0");
}

TEST_F(TweenValues, RelativeAndFrom) {
    object.GetTransform().SetLocalPosition({5, 0, 0});
    // Relative makes the target an offset from the starting position: 5 + 10 = 15.
    Tweens::LocalMove(object, {10, 0, 0}, 0.5f).SetRelative();
    // From swaps the ends: the given scale of 2 becomes the start and the current scale of 1 the
    // goal.
    Tweens::Scale(object, 2.f, 0.5f).From();
    // From jumps at once, before any frame.
    EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    Step(30);
    EXPECT_EQ(object.GetTransform().LocalPosition().x, 15.f);
    EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenValues, RotationsTweenEulerNumbers) {
    // The angles are tweened as plain numbers and are not wrapped to one turn: 720 passes 360
    // halfway and is still read back as 720.
    Tweens::RotateZ(object, 720, 1).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 360, 0.5f);
    Step(30);
    EXPECT_EQ(object.GetTransform().LocalEulerAngles().z, 720.f);
    // The second rotation starts from the stored z of 720 and must end on exactly the given
    // numbers.
    Tweens::Rotate(object, {0, 180, 90}, 0.5f);
    Step(30);
    EXPECT_EQ(object.GetTransform().LocalEulerAngles(), (Vector3{0, 180, 90}));
}

TEST_F(TweenValues, MoveIsInWorldSpaceUnderATransformedParent) {
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetLocalPosition({100, 50, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = parent.CreateChild("Child");
    // The target is a world position, so it has to be turned into the parent's space: x is (300 -
    // 100) / 2 and y is (250 - 50) / 2, both 100.
    Tweens::Move(child, {300, 250, 0}, 0.5f);
    Step(30);
    Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 300, 1e-3);
    EXPECT_NEAR(world.y, 250, 1e-3);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 100, 1e-3); // (300 - 100) / 2
}

TEST_F(TweenValues, AnchoredMoveAndFillThroughSetters) {
    Holder& holder = object.AddComponent<Holder>();
    Tweens::AnchoredMove(object, {0, -200}, 0.5f);
    // The tween reads and writes through the two functions, so the value can live anywhere. Both
    // capture holder by reference, which must stay valid while the tween runs.
    Tweens::Fill(
        holder, [&] { return holder.Fill; }, [&](float v) { holder.Fill = v; }, 1, 0.5f)
        .SetUpdate(TimeKind::Unscaled);
    // At half speed, 30 ticks are 0.5 s of unscaled time but 0.25 s of scaled time. The fill is
    // therefore done while the move needs another 30 ticks.
    driver.Runtime.Time().SetTimeScale(0.5f);
    Step(30);
    EXPECT_EQ(holder.Fill, 1.f); // unscaled time: done in half a second
    EXPECT_GT(object.GetTransform().AnchoredPosition().y, -200.f); // scaled time: halfway
    Step(30);
    EXPECT_EQ(object.GetTransform().AnchoredPosition(), (Vector2{0, -200}));
}

} // namespace
