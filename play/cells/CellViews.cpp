/*
 * Builds the child objects a cell needs for its special contents and effects, and stores each
 * finished view in the cell. AddTo runs the builders in a fixed order, because child order decides
 * what is drawn on top. A builder creates its object, adds pictures, texts and code-made
 * animations, and then wires them into the view's component. Bomb, star and marker start inactive,
 * and the effect layer starts with its pictures hidden, so a new cell shows none of them.
 * Durations are read back from the clips, so the views' timing follows the clip lengths.
 */
#include "play/cells/CellViews.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/board/Block.h"
#include "play/cells/BlockEfxController.h"
#include "play/cells/CellAnimationClips.h"
#include "play/cells/ScoreMultiplierBonusBlock.h"
#include "play/cells/StarBlock.h"
#include "play/cells/TimeBombBlock.h"
#include "shell/theme/ThemeManager.h"

#include <string>

namespace {

engine::Sprite ThemeSprite(const std::string& tag) {
    const Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance();
    return themes != nullptr ? themes->GetBlockSpriteWithTag(tag) : engine::Sprite();
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, bool active) {
    engine::GameObject& child = parent.CreateChild(name);
    // Each child first covers its whole parent; a builder that wants a smaller area sets the
    // anchors afterwards, as AddMarker does.
    child.GetTransform().StretchToParent();
    child.SetActive(active);
    return child;
}

engine::Image& AddImage(engine::GameObject& object, const std::string& spriteTag) {
    auto& image = object.AddComponent<engine::Image>();
    // These pictures are only drawn, so they must not catch presses meant for what lies under
    // them.
    image.RaycastTarget = false;
    // An empty tag leaves the sprite unset, for images that get theirs later or are given only a
    // colour.
    if (!spriteTag.empty()) image.SetSprite(ThemeSprite(spriteTag));
    return image;
}

engine::Text& AddText(engine::GameObject& parent, const std::string& name, float size, bool active) {
    engine::GameObject& object = Child(parent, name, active);
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetBold(true);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return text;
}

void AddEffectLayer(engine::GameObject& root, Block& cell) {
    // The layer's object is active from the start while its pictures are hidden: the controller
    // switches the pictures and not its own object, so an inactive layer would keep them all
    // invisible.
    engine::GameObject& object = Child(root, "BlockEfx", true);
    auto& layer = object.AddComponent<BlockEfxController>();
    // No sprite is needed yet, because the controller assigns one each time before it shows the
    // overlay.
    layer.block = &AddImage(Child(object, "Overlay", false), "");
    layer.border = &AddImage(Child(object, "Border", false), "Highlight");
    layer.rescueBg = &AddImage(Child(object, "RescueBg", false), "");
    layer.rescueBlock = &AddImage(Child(object, "RescueBlock", false), "Filled");
    cell.blockEfxController = &layer;
}

void AddBomb(engine::GameObject& root, Block& cell) {
    engine::GameObject& object = Child(root, "TimeBomb", false);
    AddImage(object, "TimeBomb");
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.DefineAnimation(CellAnimationClips::Pulse(TimeBombBlock::IdleAnimationKey, CellViews::BombIdleLength));
    skeleton.DefineAnimation(
        CellAnimationClips::Burst(TimeBombBlock::ExplodeAnimationKey, CellViews::BombExplodeLength));
    // Of the clips built for the cell views, this is the only one with an event:
    // CountDownEventName, placed at BombCountdownEventTime.
    skeleton.DefineAnimation(CellAnimationClips::Squeeze(
        TimeBombBlock::CountDownAnimationKey, CellViews::BombCountdownLength,
        {{CellViews::BombCountdownEventTime, TimeBombBlock::CountDownEventName}}));
    auto& bomb = object.AddComponent<TimeBombBlock>();
    bomb.skeletonAnimation = &skeleton;
    bomb.txtTimeLeft = &AddText(object, "TxtTimeLeft", 40, true);
    // A second label of the same size over the first, inactive until something switches it on.
    bomb.txtTimeLeftEffect = &AddText(object, "TxtTimeLeftEffect", 40, false);
    // The lengths are looked up by key, so this has to come after the animations are defined. Idle
    // loops and has no end to wait for, so only the explosion and the countdown get a duration.
    bomb.explodeDuration = skeleton.GetAnimationLength(TimeBombBlock::ExplodeAnimationKey);
    bomb.countDownDuration = skeleton.GetAnimationLength(TimeBombBlock::CountDownAnimationKey);
    cell.timeBombBlock = &bomb;
}

void AddStar(engine::GameObject& root, Block& cell) {
    engine::GameObject& object = Child(root, "Star", false);
    AddImage(object, "Star");
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    // The star pops in from nothing with this clip, which plays once, while the idle clip below
    // loops.
    skeleton.DefineAnimation(CellAnimationClips::PopIn(StarBlock::AppearAnimationKey, CellViews::StarAppearLength));
    skeleton.DefineAnimation(CellAnimationClips::Pulse(StarBlock::IdleAnimationKey, CellViews::StarIdleLength));
    skeleton.DefineAnimation(CellAnimationClips::Burst(StarBlock::ExplodeAnimationKey, CellViews::StarExplodeLength));
    auto& star = object.AddComponent<StarBlock>();
    star.skeletonAnimation = &skeleton;
    // Changing StarAppearLength or StarExplodeLength is enough to retime the star, since the view
    // takes its durations from the clips and keeps no copy of the constants.
    star.appearDuration = skeleton.GetAnimationLength(StarBlock::AppearAnimationKey);
    star.explodeDuration = skeleton.GetAnimationLength(StarBlock::ExplodeAnimationKey);
    cell.starBlock = &star;
}

void AddMarker(engine::GameObject& root, Block& cell) {
    // A round badge in the cell's upper right corner, so the block under it stays readable.
    engine::GameObject& object = Child(root, "ScoreMultiplier", false);
    // Replaces the full stretch with the range from 45% to 100% on both axes, so the badge takes
    // 55% of the cell's width and height.
    object.GetTransform().SetAnchors({0.45f, 0.45f}, {1.f, 1.f});
    engine::Image& badge = AddImage(object, "");
    // Shape and colour are fixed here and not taken from the theme, so the badge does not change
    // with it.
    badge.SetSprite(engine::Sprite::Named("mask_circle"));
    badge.SetColor(engine::Color::FromRgba8(0xFF, 0x9A, 0x24));
    auto& animator = object.AddComponent<engine::Animator>();
    using engine::AnimatorCondition;
    animator.AddState("Shown", CellAnimationClips::Pulse("Shown", 1.0f));
    animator.AddState("Activate", CellAnimationClips::PopIn("Activate", 0.3f));
    animator.AddState("ValueChanged", CellAnimationClips::Squeeze("ValueChanged", 0.3f, {}));
    animator.AddState("Disappear", CellAnimationClips::Burst("Disappear", CellViews::MarkerDisappearLength));
    animator.AddState("Explosion", CellAnimationClips::Burst("Explosion", CellViews::MarkerClearLength));
    // Pairs each trigger with the state it starts. The two names can differ, as ClearTrigger leads
    // to "Explosion", and the state must be one of those added above.
    const std::pair<const char*, const char*> triggers[] = {
        {ScoreMultiplierBonusBlock::ActivateTrigger, "Activate"},
        {ScoreMultiplierBonusBlock::ValueChangedTrigger, "ValueChanged"},
        {ScoreMultiplierBonusBlock::DisappearTrigger, "Disappear"},
        {ScoreMultiplierBonusBlock::ClearTrigger, "Explosion"},
    };
    for (const auto& [trigger, state] : triggers) {
        animator.AddTrigger(trigger);
        // No source state is named, unlike in the two transitions below, so a trigger is not tied
        // to the state the marker is in.
        animator.AddTransition({"", state, {AnimatorCondition::If(trigger)}, 0, -1, true});
    }
    // Activate and ValueChanged play once and then go on to the looping Shown with no trigger.
    // Disappear and Explosion have no such follow-up, so the marker stays faded out until another
    // trigger moves it.
    animator.AddTransition({"Activate", "Shown", {}, 0, 1, false});
    animator.AddTransition({"ValueChanged", "Shown", {}, 0, 1, false});
    auto& marker = object.AddComponent<ScoreMultiplierBonusBlock>();
    marker.animator = &animator;
    marker.txtsValue.push_back(&AddText(object, "TxtValue", 36, true));
    // Looked up by state name, so the states must already be added; renaming one means changing
    // the name here as well.
    marker.clearAnimTime = animator.GetClipLength("Explosion");
    marker.disappearAnimTime = animator.GetClipLength("Disappear");
    // The id is read from the cell once, here, so DictId must be set before AddTo is called.
    marker.Id = cell.DictId;
    cell.scoreMultiplierBonusBlock = &marker;
}

} // namespace

// Call it once per cell: a second call would add another set of children and point the cell at the
// new ones, with the old ones still under root.
void CellViews::AddTo(engine::GameObject& root, Block& cell) {
    // Drawn in child order: content views over the cell image, the effect layer over them, the marker on top.
    AddBomb(root, cell);
    AddStar(root, cell);
    AddEffectLayer(root, cell);
    AddMarker(root, cell);
}
