/*
 * Assembles the hive, bee and ladybug templates: a sized root, a picture child with its
 * animations, and the behaviour component on the root, wired to that child. The animations are
 * plain functions of time that set the child's scale and rotation. Each of them writes both, since
 * clips on one creature share the child and a pose left by the previous clip would otherwise stay.
 */
#include "play/creatures/CreatureViews.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "play/creatures/Bee.h"
#include "play/creatures/Hive.h"
#include "play/creatures/LadyBug.h"
#include "shell/theme/ThemeManager.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;

engine::Sprite SpriteOf(const std::string& tag, std::string_view fallback) {
    // The theme's sprite wins if it has one for the tag; no theme or an empty sprite leads to the
    // named fallback.
    if (Corvend::ThemeManager* theme = Corvend::ThemeManager::Instance())
        if (engine::Sprite sprite = theme->GetBlockSpriteWithTag(tag); !sprite.Empty()) return sprite;
    return engine::Sprite::Named(fallback);
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, float size) {
    engine::GameObject& child = parent.CreateChild(name);
    child.GetTransform().SetSize({size, size});
    return child;
}

engine::Image& Picture(engine::GameObject& object, engine::Sprite sprite) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    image.PreserveAspect = true;
    // The picture is display only and must not catch touches meant for what lies beneath it.
    image.RaycastTarget = false;
    return image;
}

// A clip that only poses the picture.
engine::AnimationClip Clip(const char* name, float length, bool loop,
                           std::function<void(engine::GameObject&, float, float)> sample) {
    engine::AnimationClip clip;
    clip.Name = name;
    clip.Length = length;
    clip.Loop = loop;
    clip.Sample = std::move(sample);
    return clip;
}

// Gentle breathing of the scale.
auto Breathe(float length, float amount) {
    return [length, amount](engine::GameObject& object, float time, float) {
        // An amount of 0.02 moves the scale between 0.98 and 1.02. The sine is zero at both ends
        // of the clip, so the loop closes without a jump.
        const float s = 1 + amount * std::sin(Tau * time / length);
        object.GetTransform().SetLocalScale({s, s, 1});
        object.GetTransform().SetLocalEulerAngles({0, 0, 0});
    };
}

// A side-to-side wobble that dies out over the clip.
auto Wobble(float length, float degrees, float turns) {
    return [length, degrees, turns](engine::GameObject& object, float time, float) {
        // The swing shrinks in a straight line to zero, and the min holds it there past the end.
        // With 10 degrees, 3 turns and a length of 0.5, time 0.125 gives a fade of 0.75 and a sine
        // of -1, so -7.5 degrees.
        const float fade = 1 - std::min(time / length, 1.f);
        object.GetTransform().SetLocalEulerAngles({0, 0, degrees * fade * std::sin(Tau * turns * time / length)});
        object.GetTransform().SetLocalScale({1, 1, 1});
    };
}

// Wings beating: the picture squashes across its width.
auto Flutter(float length) {
    return [length](engine::GameObject& object, float time, float) {
        // The width runs from 1 at the start of a beat down to 0.7 halfway and back, while the
        // height stays at 1.
        const float s = 0.85f + 0.15f * std::cos(Tau * time / length);
        object.GetTransform().SetLocalScale({s, 1, 1});
        object.GetTransform().SetLocalEulerAngles({0, 0, 0});
    };
}

} // namespace

void CreatureViews::BuildHive(engine::GameObject& root) {
    root.GetTransform().SetSize({HiveSize, HiveSize});
    engine::GameObject& graphic = Child(root, "Graphic", HiveSize);
    Picture(graphic, SpriteOf("Hive", "hive"));
    auto& skeleton = graphic.AddComponent<engine::SkeletonAnimation>();
    // The length is given twice, to the clip and to its motion, and the two must match or the loop
    // would jump where it restarts.
    skeleton.DefineAnimation(Clip(Hive::IdleAnimationKey, 1.6f, true, Breathe(1.6f, 0.02f)));
    // Here matching lengths let the wobble come to rest exactly as the clip ends.
    skeleton.DefineAnimation(Clip(Hive::ShakeAnimationKey, 0.5f, false, Wobble(0.5f, 10, 3)));

    engine::GameObject& frame = Child(root, "Border", HiveSize);
    engine::Image& border = Picture(frame, engine::Sprite::Named("block_highlight"));
    // Undoes the setting made by Picture, so the border stretches over the whole square.
    border.PreserveAspect = false;
    frame.SetActive(false);

    Hive& hive = root.AddComponent<Hive>();
    hive.skeletonAnimation = &skeleton;
    hive.border = &border;
    // Has to follow the DefineAnimation calls, because the length is read back from the skeleton.
    hive.shakeDuration = skeleton.GetAnimationLength(Hive::ShakeAnimationKey);
}

void CreatureViews::BuildBee(engine::GameObject& root) {
    root.GetTransform().SetSize({BeeSize, BeeSize});
    engine::GameObject& graphic = Child(root, "Graphic", BeeSize);
    Picture(graphic, SpriteOf("Bee", "bee"));
    auto& skeleton = graphic.AddComponent<engine::SkeletonAnimation>();
    skeleton.DefineAnimation(Clip(Bee::FlyAnimationKey, 0.12f, true, Flutter(0.12f)));

    Bee& bee = root.AddComponent<Bee>();
    bee.skeletonAnimation = &skeleton;
    bee.randomControlPointOffset = {240, 240, 0};
}

void CreatureViews::BuildLadyBug(engine::GameObject& root, const std::string& kind) {
    root.GetTransform().SetSize({LadyBugSize, LadyBugSize});
    engine::GameObject& graphic = Child(root, "Graphic", LadyBugSize);
    // The kind serves as the theme tag, so a kind the theme doesn't know still gets the common
    // ladybug picture.
    Picture(graphic, SpriteOf(kind, "lady_bug"));
    auto& states = graphic.AddComponent<engine::Animator>();
    states.AddState(LadyBug::IdleStateName, Clip(LadyBug::IdleStateName, 1.2f, true, Breathe(1.2f, 0.04f)));
    states.AddState(LadyBug::FlyStateName, Clip(LadyBug::FlyStateName, 0.16f, true, Flutter(0.16f)));
    states.AddState(LadyBug::ShakeStateName, Clip(LadyBug::ShakeStateName, 0.65f, false, Wobble(0.65f, 18, 4)));

    LadyBug& bug = root.AddComponent<LadyBug>();
    bug.animator = &states;
    bug.randomControlPointOffset = {160, 160, 0};
}
