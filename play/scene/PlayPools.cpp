/*
 * Builds the templates for the play scene's short-lived effects and sets up the pools that refer
 * to them by name. Build is the entry point: it registers the templates, creates the manager and
 * then adds one pool after another through AddPool or the booster and creature helpers. Both
 * template registration and AddPool skip names that are already taken, so whoever registers first
 * decides the result.
 */
#include "play/scene/PlayPools.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleBurst.h"
#include "engine/ui/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "play/boosters/BoostersBuilder.h"
#include "play/creatures/CreaturePools.h"
#include "shell/pool/BrokenEffect.h"
#include "shell/pool/FlyingBlock.h"
#include "shell/pool/FlyingGem.h"
#include "shell/pool/GemBonusEffect.h"
#include "shell/pool/PoolManager.h"
#include "shell/pool/ScoreMultiplierBrokenEffect.h"
#include "shell/popups/PopupLayout.h"

#include <string>

namespace {

using engine::Color;

// Each name is used twice, once to register a builder and once as a pool's template; sharing the
// constant keeps the two from drifting apart.
constexpr const char* BurstTemplate = "Play/BrokenEffect";
constexpr const char* MarkerBurstTemplate = "Play/ScoreMultiplierBrokenEffect";
constexpr const char* FlyingBlockTemplate = "Play/FlyingBlock";
constexpr const char* FlyingGemTemplate = "Play/FlyingGem";
constexpr const char* GemBonusTemplate = "Play/GemBonusEffect";

// The burst's colour for every tag a cleared cell can carry; the theme's
// colours of the same tags, so a theme change recolours nothing here.
const BrokenEffect::ColorData BurstColours[] = {
    {"Block1", Color::FromRgba8(0xE0, 0x30, 0x3F)}, {"Block2", Color::FromRgba8(0xFF, 0x9A, 0x24)},
    {"Block3", Color::FromRgba8(0xFF, 0xE5, 0x5C)}, {"Block4", Color::FromRgba8(0x17, 0x90, 0x4F)},
    {"Block5", Color::FromRgba8(0x6F, 0xE0, 0xFF)}, {"Block6", Color::FromRgba8(0x20, 0x38, 0xB8)},
    {"Block7", Color::FromRgba8(0xB0, 0x7C, 0xFF)}, {"Sapphire", Color::FromRgba8(0xB0, 0x7C, 0xFF)},
    {"Gold", Color::FromRgba8(0xFF, 0xE5, 0x5C)},   {"Ruby", Color::FromRgba8(0xE0, 0x30, 0x3F)},
    {"RubyC", Color::FromRgba8(0xE0, 0x30, 0x3F)},  {"RubyR", Color::FromRgba8(0xE0, 0x30, 0x3F)},
    {"Diamond", Color::FromRgba8(0x64, 0xC8, 0xFF)}, {"Pearl", Color::FromRgba8(0x3D, 0xB8, 0x75)},
    {"BlockCollect", Color::FromRgba8(0x9C, 0xA2, 0xD0)}, {"TimeBomb", Color::FromRgba8(0xFF, 0x9A, 0x24)},
    {"Star", Color::FromRgba8(0xFF, 0xC8, 0x3D)},   {"Hive", Color::FromRgba8(0xFF, 0xC8, 0x3D)},
};

// Adds a burst whose particles shrink to 30% of their starting size, so 30 ends at 9. Lifetimes
// stop at 0.6, below the activeDuration of 0.7 that both callers set; raise the two together, or
// the effect's active time could end before its longest-lived particles do.
engine::ParticleBurst& Burst(engine::GameObject& object, int count, float size) {
    auto& burst = object.AddComponent<engine::ParticleBurst>();
    burst.Count = count;
    burst.SpeedMin = 250;
    burst.SpeedMax = 650;
    burst.LifetimeMin = 0.35f;
    burst.LifetimeMax = 0.6f;
    burst.StartSize = size;
    burst.EndSize = size * 0.3f;
    return burst;
}

void BuildBurst(engine::GameObject& root) {
    auto& effect = root.AddComponent<BrokenEffect>();
    effect.activeDuration = 0.7f;
    // Big squares tinted by the cell's colour, with small white sparks around them.
    effect.pieces.emplace_back(&Burst(root.CreateChild("Pieces"), 8, 30));
    // These sparks sit on the root itself while the squares have a child of their own, so the two
    // bursts keep separate counts, sizes and colours.
    engine::ParticleBurst& sparks = Burst(root, 10, 10);
    sparks.StartColor = Color::White();
    effect.particle = &sparks;
    // Takes the whole table, since one template serves all the tags and a cell's tag is not known
    // at this point.
    effect.colorConfigs.assign(std::begin(BurstColours), std::end(BurstColours));
}

void BuildMarkerBurst(engine::GameObject& root) {
    auto& effect = root.AddComponent<ScoreMultiplierBrokenEffect>();
    engine::ParticleBurst& sparks = Burst(root, 14, 16);
    sparks.StartColor = Color::FromRgba8(0xFF, 0xC8, 0x3D);
    effect.particle = &sparks;
    effect.activeDuration = 0.7f;
}

// Shared by the flying block and the flying gem; T must be a component with an image member that
// can take a pointer to the Image made here.
template <class T>
void BuildFlying(engine::GameObject& root) {
    auto& piece = root.AddComponent<T>();
    root.GetTransform().SetSizeDelta({100, 100});
    auto& picture = root.AddComponent<engine::Image>();
    picture.PreserveAspect = true;
    // The piece passes over the board and tray, so it must not catch touches meant for them.
    picture.RaycastTarget = false;
    piece.image = &picture;
}

void BuildGemBonus(engine::GameObject& root) {
    auto& effect = root.AddComponent<GemBonusEffect>();
    root.GetTransform().SetSizeDelta({420, 120});
    auto& animator = root.AddComponent<engine::Animator>();
    engine::AnimationClip clip;
    clip.Name = "GemBonus";
    clip.Length = 0.8f;
    // Pops up, rises a little and settles while the effect is shown.
    clip.Sample = [](engine::GameObject& object, float time, float) {
        // The 0.8 repeats clip.Length because the lambda captures nothing. Change both together,
        // or t no longer runs from 0 to 1 and the scale does not settle at 1.
        const float t = time / 0.8f;
        // Grows from 0.6 to 1.1 over the first quarter, then eases back to 1.0 at the end. Both
        // branches give 1.1 at t = 0.25, so there is no jump where they meet; at t = 0.625 the
        // scale is 1.05.
        const float scale = t < 0.25f ? 0.6f + 2.0f * t : 1.1f - 0.1f * (t - 0.25f) / 0.75f;
        object.GetTransform().SetLocalScale({scale, scale, 1});
    };
    animator.AddState("GemBonus", std::move(clip));
    animator.SetDefaultState("GemBonus");
    animator.AddTrigger("play");
    effect.animator = &animator;
    engine::GameObject& label = PopupLayout::Centred(root, "TxtBonus", {420, 120});
    effect.txtBonusPoints = &PopupLayout::Label(label, "", 64, Color::FromRgba8(0xFF, 0xE5, 0x5C), true);
}

} // namespace

void PlayPools::RegisterTemplates(engine::Templates& templates) {
    // Skips a name that already exists, so building the pools again in the same runtime leaves the
    // earlier registration in place. The builder is a plain function pointer, so a lambda with
    // captures cannot be passed.
    auto once = [&](const char* name, void (*build)(engine::GameObject&)) {
        if (!templates.Exists(name)) templates.Register(name, build);
    };
    once(BurstTemplate, BuildBurst);
    once(MarkerBurstTemplate, BuildMarkerBurst);
    once(FlyingBlockTemplate, BuildFlying<FlyingBlock>);
    once(FlyingGemTemplate, BuildFlying<FlyingGem>);
    once(GemBonusTemplate, BuildGemBonus);
    BoostersBuilder::RegisterTemplates(templates);
}

// Looks for the id with a linear scan over the pools listed so far. On a duplicate the first entry
// wins whole: a later call with another template or instance count changes nothing.
void PlayPools::AddPool(PoolManager& pools, const char* id, const char* templateName, int instances) {
    for (const PoolManager::Pool& pool : pools.pools)
        if (pool.itemTemplate.id == id) return;
    PoolManager::Pool pool;
    pool.maxInstance = instances;
    pool.itemTemplate = {id, templateName};
    pools.pools.push_back(std::move(pool));
}

PoolManager& PlayPools::Build(engine::GameObject& parent) {
    // Registered before any pool is listed, so the template names given to AddPool below already
    // exist.
    RegisterTemplates(parent.GetRuntime().Templates());
    engine::GameObject& object = PopupLayout::Stretched(parent, "Pools");
    PoolManager& pools = object.AddComponent<PoolManager>();
    pools.parent = &object;
    AddPool(pools, "BrokenEffect", BurstTemplate, BurstInstances);
    AddPool(pools, "ScoreMultiplierBrokenEffect", MarkerBurstTemplate, 3);
    AddPool(pools, "FlyingBlock", FlyingBlockTemplate, FlyingInstances);
    AddPool(pools, "FlyingGem", FlyingGemTemplate, FlyingInstances);
    AddPool(pools, "GemBonusEffect", GemBonusTemplate, 2);
    BoostersBuilder::AddHammerEffectPool(pools);
    CreaturePools::Register(pools);
    return pools;
}
