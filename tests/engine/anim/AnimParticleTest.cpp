/*
 * Emits particle bursts from a seeded random generator and checks their number, lifetime, motion,
 * colour and final pixels. Each test sets the ranges on a burst, calls Emit, steps frames of 16667
 * microseconds and reads the live particles back. Where minimum and maximum are equal nothing is
 * left to chance, so those tests can name the exact frame.
 */
#include "AnimFixture.h"

#include "engine/anim/ParticleBurst.h"
#include "engine/platform/Random.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"

#include <cmath>

using namespace engine;
using anim_tests::AnimFixture;

namespace {

class AnimParticles : public AnimFixture {
public:
    // Replaces the seed given to the member's initialiser; a fixed seed makes each run draw the
    // same values.
    AnimParticles() { random.Seed(3); }

    ParticleBurst& Burst(GameObject& object) {
        ParticleBurst& burst = object.AddComponent<ParticleBurst>();
        burst.SetRandom(&random);
        return burst;
    }

    Random random{1};
    GameObject& object = Make("Break");
};

TEST_F(AnimParticles, BurstDiesAfterItsLifetime) {
    ParticleBurst& burst = Burst(object);
    burst.Count = 20;
    burst.LifetimeMin = burst.LifetimeMax = 0.5f;
    EXPECT_FALSE(burst.IsAlive());
    burst.Emit();
    EXPECT_EQ(burst.Particles().size(), 20u);
    // 29 frames make 0.483 s, and the thirtieth reaches 0.50001 s, past the lifetime of 0.5 s.
    Step(29);
    EXPECT_TRUE(burst.IsAlive());
    Step();
    EXPECT_FALSE(burst.IsAlive());
    EXPECT_TRUE(burst.Particles().empty());
}

TEST_F(AnimParticles, ShorterLivesGoFirst) {
    ParticleBurst& burst = Burst(object);
    burst.Count = 50;
    burst.LifetimeMin = 0.2f;
    burst.LifetimeMax = 0.6f;
    burst.Emit();
    // 20 frames are 0.333 s, between the shortest life of 0.2 s and the longest of 0.6 s, so some
    // particles are gone and some remain.
    Step(20);
    EXPECT_GT(burst.Particles().size(), 0u);
    EXPECT_LT(burst.Particles().size(), 50u);
    for (const auto& p : burst.Particles()) EXPECT_GT(p.Life, p.Age);
}

TEST_F(AnimParticles, ParticlesFlyWithinTheSpreadAndFall) {
    ParticleBurst& burst = Burst(object);
    burst.Count = 30;
    burst.Direction = 90;
    // Spread is the full width of the cone: 60 degrees around 90 gives 60 to 120.
    burst.Spread = 60;
    burst.SpeedMin = 100;
    burst.SpeedMax = 200;
    burst.Gravity = {0, -1000};
    burst.LifetimeMin = burst.LifetimeMax = 1;
    burst.Emit();
    for (const auto& p : burst.Particles()) {
        float angle = std::atan2(p.Velocity.y, p.Velocity.x) * 180 / 3.14159265f;
        EXPECT_GE(angle, 60 - 1e-3);
        EXPECT_LE(angle, 120 + 1e-3);
        EXPECT_GE(p.Velocity.Length(), 100 - 1e-3);
        EXPECT_LE(p.Velocity.Length(), 200 + 1e-3);
    }
    // A copy, since stepping changes the burst's own list. With a life of 1 s none dies in the 6
    // frames, so an index means the same particle before and after.
    std::vector<ParticleBurst::Particle> before = burst.Particles();
    Step(6);
    float dt = 6 * 16667e-6f;
    for (size_t i = 0; i < before.size(); ++i) {
        const auto& now = burst.Particles()[i];
        // 6 frames are 0.100002 s, so gravity takes about 100 off the upward speed, while the
        // sideways speed stays as it was.
        EXPECT_NEAR(now.Velocity.y, before[i].Velocity.y - 1000 * dt, 1e-2);
        EXPECT_NEAR(now.Velocity.x, before[i].Velocity.x, 1e-4);
        EXPECT_GT(now.Position.y, 0.f); // still on the way up
    }
}

TEST_F(AnimParticles, StartColourReachesChildBurstsAndEmitPlaysThem) {
    ParticleBurst& burst = Burst(object);
    ParticleBurst& piece = Burst(object.CreateChild("Pieces"));
    ParticleBurst& grain = Burst(object.Find("Pieces")->CreateChild("Grains"));
    burst.Count = 4;
    piece.Count = 3;
    grain.Count = 2;
    // Only the innermost burst gets a life of 1 s: after 45 frames, 0.75 s, it alone keeps the
    // root alive, and at 60 frames it ends too.
    grain.LifetimeMin = grain.LifetimeMax = 1;
    burst.SetStartColor({0, 1, 0, 1});
    EXPECT_EQ(piece.StartColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(grain.StartColor, (Color{0, 1, 0, 1}));
    burst.Emit();
    EXPECT_EQ(burst.Particles().size(), 4u);
    EXPECT_EQ(piece.Particles().size(), 3u);
    EXPECT_EQ(grain.Particles().size(), 2u);
    EXPECT_EQ(grain.Particles()[0].Start, (Color{0, 1, 0, 1}));
    // Alive while any child still is.
    Step(45);
    EXPECT_TRUE(burst.Particles().empty());
    EXPECT_TRUE(burst.IsAlive());
    Step(15);
    EXPECT_FALSE(burst.IsAlive());
}

TEST_F(AnimParticles, DrawsItsParticlesWithTheColourOfTheirAge) {
    SdlContext sdl;
    SoftwareRenderer renderer(200, 200);
    SceneRenderer scene;
    object.GetTransform().SetLocalPosition({100, 100, 0});
    ParticleBurst& burst = Burst(object);
    burst.Count = 1;
    burst.SpeedMin = burst.SpeedMax = 0;
    burst.Gravity = {0, 0};
    burst.StartSize = burst.EndSize = 20;
    burst.StartColor = {1, 0, 0, 1};
    burst.LifeStartTint = {1, 1, 1, 1};
    burst.LifeEndTint = {0, 0, 1, 1}; // red fades to black: red times blue
    burst.LifetimeMin = burst.LifetimeMax = 1;
    burst.Emit();
    Step(30);
    scene.Render(driver.Runtime, renderer, {1, 1, 1, 1});
    PixelBuffer frame = renderer.ReadPixels();
    // Pixel rows count from the top and scene heights from the bottom, hence the flip: height 100
    // is row 99 of 200.
    Rgba8 centre = frame.At(100, frame.Height - 1 - 100);
    // At half its life the tint is (0.5, 0.5, 1); times red this leaves 0.5 red, about 128 of 255.
    EXPECT_NEAR(centre.r, 128, 3); // halfway through its life
    EXPECT_EQ(centre.g, 0);
    // The particle is 20 wide around height 100, so it ends at 110, and 130 shows the white
    // background.
    Rgba8 outside = frame.At(100, frame.Height - 1 - 130);
    EXPECT_EQ(outside, (Rgba8{255, 255, 255, 255}));
}

} // namespace
