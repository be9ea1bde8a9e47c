#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureRef.h"
#include "engine/schedule/Scheduler.h"
#include "engine/time/Clock.h"

#include <string>
#include <vector>

namespace engine {

class IRenderer;
class Random;

// A burst of small square particles drawn by the component itself, so showing
// one creates no objects. Particles live in the object's local space (y up):
// each leaves the origin at a random speed in a random direction within
// Spread degrees around Direction, falls with Gravity, and over its life
// changes from StartColor times LifeStartTint to StartColor times LifeEndTint
// and from StartSize to EndSize.
class ParticleBurst : public Renderable {
public:
    struct Particle {
        Vector2 Position;
        Vector2 Velocity;
        Color Start;
        Ticks Age = 0;
        Ticks Life = 0;
    };

    int Count = 12;
    float SpeedMin = 200, SpeedMax = 400; // units a second
    float Direction = 90; // degrees, 0 along +x, 90 up
    float Spread = 360; // degrees, centred on Direction
    Vector2 Gravity{0, -1200}; // units a second squared
    float LifetimeMin = 0.6f, LifetimeMax = 0.6f; // seconds
    Color StartColor = Color::White();
    Color LifeStartTint = Color::White();
    Color LifeEndTint{1, 1, 1, 0};
    float StartSize = 18, EndSize = 6;
    // A sprite file for each particle; empty for plain squares.
    std::string Sprite;
    TimeKind UpdateTime = TimeKind::Scaled;

    // Emits Count particles here and in every child burst.
    void Emit();
    // Emits `count` particles here only.
    void Emit(int count);
    void Clear();
    // Whether a particle is still alive here or in a child burst.
    bool IsAlive() const;
    // Sets the start colour here and in every child burst; particles already out keep theirs.
    void SetStartColor(Color color);
    const std::vector<Particle>& Particles() const { return particles; }

    // The source of the random spread; Random::Shared() unless set.
    void SetRandom(Random* source) { random = source; }

    void Render(RenderContext& context) override;

protected:
    void Update() override;

private:
    std::vector<ParticleBurst*> ChildBursts() const;
    Color ColorOf(const Particle& p) const;

    std::vector<Particle> particles;
    Random* random = nullptr;
    TextureRef texture;
    const IRenderer* textureSource = nullptr;
    int texturePixels = 0;
};

} // namespace engine
