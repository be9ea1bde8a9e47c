/*
 * Simulates and draws short-lived particles, kept as plain values in a vector. Emit appends them
 * with random direction, speed and lifetime, Update ages and moves them and drops the expired
 * ones, and Render derives size and colour from the fraction of life used. Bursts on child objects
 * are reached for emitting, recolouring and the alive check, but each one updates and draws its
 * own particles.
 */
#include "engine/anim/ParticleBurst.h"

#include "engine/platform/Random.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float DegToRad = 3.14159265358979323846f / 180.f;

// Fraction of life used, from 0 to 1. A particle without lifetime counts as finished, which also
// avoids a division by zero.
float Progress(const ParticleBurst::Particle& p) {
    return p.Life > 0 ? std::clamp(static_cast<float>(static_cast<double>(p.Age) / p.Life), 0.f, 1.f) : 1.f;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

// Starts at the children, so bursts on this object itself are left out; inactive ones are
// included.
std::vector<ParticleBurst*> ParticleBurst::ChildBursts() const {
    std::vector<ParticleBurst*> out;
    for (const auto& child : GetGameObject().Children())
        for (ParticleBurst* burst : child->GetComponentsInChildren<ParticleBurst>(Inactive::Include))
            out.push_back(burst);
    return out;
}

namespace {

// The bursts below `object`, inactive ones too, in the order GetComponentsInChildren gives them.
template <class Visit>
void VisitBursts(const GameObject& object, Visit&& visit) {
    // Visits an object's own bursts before going down into its children, and passes over
    // components already being destroyed.
    for (const auto& component : object.Components())
        if (auto* burst = dynamic_cast<ParticleBurst*>(component.get()); burst && !component->IsDestroying()) visit(*burst);
    for (const auto& child : object.Children()) VisitBursts(*child, visit);
}

} // namespace

// Child bursts get Emit(int), not Emit(): the walk already reaches every level, and a burst that
// emitted for its own children too would make the deeper ones emit more than once.
void ParticleBurst::Emit() {
    Emit(Count);
    // Every cleared cell bursts, so this walks the children without collecting them first.
    for (const auto& child : GetGameObject().Children()) VisitBursts(*child, [](ParticleBurst& b) { b.Emit(b.Count); });
}

void ParticleBurst::Emit(int count) {
    Random& rng = random ? *random : Random::Shared();
    // A negative count reserves nothing extra and the loop does not run.
    particles.reserve(particles.size() + static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // With Direction 90 and Spread 60 the angle falls between 60 and 120 degrees.
        float angle = (Direction + rng.Range(-Spread / 2, Spread / 2)) * DegToRad;
        float speed = rng.Range(SpeedMin, SpeedMax);
        Particle p;
        p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Copied into the particle, so a later SetStartColor affects new particles only.
        p.Start = StartColor;
        p.Life = SecondsToTicks(std::max(0.f, rng.Range(LifetimeMin, LifetimeMax)));
        particles.push_back(p);
    }
}

void ParticleBurst::Clear() { particles.clear(); }

bool ParticleBurst::IsAlive() const {
    if (!particles.empty()) return true;
    for (ParticleBurst* child : ChildBursts())
        if (!child->particles.empty()) return true;
    return false;
}

void ParticleBurst::SetStartColor(Color color) {
    StartColor = color;
    for (ParticleBurst* child : ChildBursts()) child->StartColor = color;
}

void ParticleBurst::Update() {
    if (particles.empty()) return;
    Time& time = GetRuntime().Time();
    Ticks delta = UpdateTime == TimeKind::Scaled ? time.DeltaTicks() : time.UnscaledDeltaTicks();
    auto dt = static_cast<float>(TicksToSeconds(delta));
    for (Particle& p : particles) {
        p.Age += delta;
        // Velocity changes before position, so the move uses the new speed: at 400 up with gravity
        // -1200 and a step of 0.1 s, velocity becomes 280 and the particle rises 28.
        p.Velocity = p.Velocity + Gravity * dt;
        p.Position = p.Position + p.Velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.Age >= p.Life; });
}

// With the default tints the colour keeps its hue and fades, at half its alpha halfway through
// life.
Color ParticleBurst::ColorOf(const Particle& p) const { return p.Start * Mix(LifeStartTint, LifeEndTint, Progress(p)); }

void ParticleBurst::Render(RenderContext& context) {
    if (particles.empty()) return;
    if (!Sprite.empty()) {
        // The texture is requested at the largest size a particle reaches, in screen pixels: sizes
        // 18 and 6 at a canvas scale of 2 ask for 36. The minimum of 1 avoids an empty texture.
        int pixels = std::max(1, static_cast<int>(std::lround(std::max(StartSize, EndSize) * context.CanvasScale)));
        if (!texture || textureSource != &context.Renderer || pixels != texturePixels) {
            texture = context.Renderer.LoadTexture(Sprite, pixels, pixels);
            textureSource = &context.Renderer;
            texturePixels = pixels;
        }
    }
    for (const Particle& p : particles) {
        float t = Progress(p);
        float size = StartSize + (EndSize - StartSize) * t;
        if (size <= 0) continue;
        Color color = ColorOf(p);
        color.a *= context.Alpha;
        if (color.a <= 0) continue;
        // Centres the square on the particle: size 18 at x = 10 spans 1 to 19.
        Rect local{p.Position.x - size / 2, p.Position.y - size / 2, size, size};
        if (Sprite.empty())
            context.Renderer.FillRect(context.World, local, color);
        else
            context.Renderer.DrawTexture(texture, {}, context.World, local, color);
    }
}

} // namespace engine
