/*
 * Checks creature flights along a curve in three stages: where random control points may fall,
 * which way a motion step points, and how a tween carries an object from start to end. The first
 * two tests feed tables of cases straight to FlightPath, while the last runs frames in the
 * fixture's scene. There, successive flights share one tween handle, through which a new flight
 * replaces the one still running.
 */
#include "CreaturesFixture.h"

#include "engine/tween/Tweens.h"
#include "play/creatures/FlightPath.h"

#include <algorithm>
#include <cmath>

namespace creatures_tests {
namespace {

using engine::Vector3;

TEST(FlightPathTest, ControlPointsStayInsideTheWidenedBoxOfEachAxis) {
    // A fixed seed makes the 200 draws of each case the same on every run.
    engine::Random::Shared().Seed(3);
    struct Case {
        const char* name;
        Vector3 start, end, offset;
    };
    const Case cases[] = {
        {"rising", {0, 0, 0}, {300, 500, 0}, {50, 80, 0}},
        {"falling to the left", {400, 900, 0}, {-200, 100, 0}, {60, 60, 0}},
        {"no offset", {10, 20, 0}, {10, 20, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bounds need sorting because an axis may run downwards: x from 400 to -200 with
        // offset 60 gives 340 and -140, so the allowed range is -140 to 340.
        auto inside = [](float v, float start, float end, float offset) {
            const float a = start - offset;
            const float b = end + offset;
            return v >= std::min(a, b) && v <= std::max(a, b);
        };
        for (int i = 0; i < 200; ++i) {
            const FlightPath path = FlightPath::Random(c.start, c.end, c.offset);
            for (const Vector3& p : {path.FirstControl, path.SecondControl}) {
                EXPECT_TRUE(inside(p.x, c.start.x, c.end.x, c.offset.x)) << p.x;
                EXPECT_TRUE(inside(p.y, c.start.y, c.end.y, c.offset.y)) << p.y;
            }
            EXPECT_EQ(path.PointAt(0), c.start);
            EXPECT_EQ(path.PointAt(1), c.end);
        }
    }
}

TEST(FlightPathTest, HeadingTurnsTheUpDirectionAlongTheStep) {
    struct Case {
        Vector3 step;
        float degrees;
    };
    // Zero degrees is straight up and positive angles turn left. The step of 0.000005 expects 0
    // instead of -90, since so short a move counts as standing still.
    const Case cases[] = {
        {{0, 5, 0}, 0},    {{3, 0, 0}, -90},       {{-3, 0, 0}, 90}, {{2, 2, 0}, -45},
        {{0, -1, 0}, 180}, {{0.000005f, 0, 0}, 0}, {{0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step.x << "," << c.step.y);
        // 180 and -180 are the same heading.
        const float heading = FlightPath::HeadingDegrees(c.step);
        EXPECT_NEAR(std::remainder(heading - c.degrees, 360.f), 0, 0.01f);
    }
}

class FlightPathFlyTest : public CreaturesFixture {};

TEST_F(FlightPathFlyTest, FlightFacesItsMotionEndsOnTimeAndReplacesTheRunningOne) {
    engine::GameObject& object = scene->CreateObject("Flyer");
    const FlightPath path{{0, 0, 0}, {-200, 300, 0}, {400, 300, 0}, {200, 0, 0}};
    engine::TweenHandle running;
    int landed = 0;
    FlightPath::Fly(object, path, 1.f, running).OnComplete([&] { ++landed; });
    EXPECT_EQ(object.GetTransform().Position(), path.Start) << "placed at the start at once";

    Vector3 previous = object.GetTransform().Position();
    int turns = 0;
    // Stops one frame short of the full second, so the landing callback must not have run yet.
    for (int frame = 0; frame < FramesFor(1.f) - 1; ++frame) {
        driver.Step();
        const Vector3 now = object.GetTransform().Position();
        const Vector3 step = now - previous;
        // A shorter step has no usable direction to compare the rotation with.
        if (step.Length() > 0.00001f) {
            ++turns;
            EXPECT_NEAR(std::remainder(object.GetTransform().LocalEulerAngles().z - FlightPath::HeadingDegrees(step),
                                       360.f),
                        0, 0.01f)
                << "frame " << frame;
        }
        previous = now;
    }
    // Guards against a loop that passes because it compared almost nothing.
    EXPECT_GT(turns, 30);
    EXPECT_EQ(landed, 0);
    driver.Step(2);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(object.GetTransform().Position(), path.End);

    // A second flight kills the first where it is; only the second lands.
    const FlightPath second{{0, 0, 0}, {0, 100, 0}, {0, 200, 0}, {0, 300, 0}};
    int firstLanded = 0, secondLanded = 0;
    FlightPath::Fly(object, path, 1.f, running).OnComplete([&] { ++firstLanded; });
    driver.Step(10);
    FlightPath::Fly(object, second, 0.5f, running).OnComplete([&] { ++secondLanded; });
    // The second flight needs only half a second; waiting a full one gives a surviving first
    // flight time to land and be counted.
    driver.Step(FramesFor(1.f) + 2);
    EXPECT_EQ(firstLanded, 0);
    EXPECT_EQ(secondLanded, 1);
    EXPECT_EQ(object.GetTransform().Position(), second.End);
}

} // namespace
} // namespace creatures_tests
