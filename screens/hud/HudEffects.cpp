/*
 * Builds the templates for the HUD's short-lived effects and lists a pool for each.
 * RegisterTemplates ties a template name to a builder function, and AddPools ties a pool id to
 * that name, so a new effect needs an entry in both. A builder puts everything visible under a
 * "Body" child, adds the effect component to the root and hands it its animator, labels and
 * pictures. BodyClip supplies the motion for all of them and finds that child by name, which keeps
 * scale, drift and fade off the root that the spawner places.
 */
#include "screens/hud/HudEffects.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/hud/PraiseCaption.h"
#include "screens/hud/SpriteImageMirror.h"
#include "shell/localization/LocalizedText.h"
#include "shell/pool/ClearAllGridEffect.h"
#include "shell/pool/ComboEffect.h"
#include "shell/pool/NormalScoreEffect.h"
#include "shell/pool/PointScoreEffect.h"
#include "shell/pool/PoolManager.h"
#include "shell/pool/SimpleEffect.h"
#include "shell/pool/WowText.h"
#include "shell/pool/WowTextWithScore.h"
#include "shell/popups/PopupLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using engine::Color;
using L = PopupLayout;

constexpr Color Gold = Color::FromRgba8(0xFF, 0xD8, 0x4A);
constexpr Color Orange = Color::FromRgba8(0xFF, 0x9A, 0x24);
constexpr Color Pink = Color::FromRgba8(0xFF, 0x6F, 0xB5);
constexpr Color Sky = Color::FromRgba8(0x7F, 0xE3, 0xFF);

// The clips only move the effect's "Body" child, so the spawner's placement of the root stays.
struct Motion {
    float Rise = 0;         // reference units the body rises over the clip
    float Pop = 1.15f;      // peak scale of the pop at the start
    float Spin = 0;         // degrees the body turns over the clip
    float FadeFrom = 0.7f;  // share of the clip after which it fades out
};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Each sample writes the full pose from the time alone, so a replay needs no reset. FadeFrom must
// stay below 1, since the fade divides by the share of the clip left after it.
engine::AnimationClip BodyClip(std::string name, float length, Motion motion) {
    engine::AnimationClip clip;
    clip.Name = std::move(name);
    clip.Length = length;
    clip.Sample = [length, motion](engine::GameObject& object, float time, float) {
        engine::GameObject* body = object.Find("Body");
        if (body == nullptr) return;
        const float t = length > 0 ? Clamp01(time / length) : 1.f;
        // A quick pop past full size in the first fifth, then a settle to 1.
        const float popEnd = 0.2f;
        // The sine covers a quarter wave, reaching Pop at t = 0.2; then the scale runs straight to
        // 1 at t = 0.4. With the combo's Pop of 1.25 that is about 0.88 at t = 0.1, 1.25 at 0.2,
        // 1.125 at 0.3 and 1 from 0.4 on.
        float scale = t < popEnd ? motion.Pop * std::sin(t / popEnd * 1.5708f)
                                 : motion.Pop + (1 - motion.Pop) * Clamp01((t - popEnd) / 0.2f);
        engine::Transform& transform = body->GetTransform();
        transform.SetLocalScale({scale, scale, 1});
        transform.SetLocalPosition({0, motion.Rise * t, 0});
        transform.SetLocalEulerAngles({0, 0, motion.Spin * t});
        // One alpha on the group fades plate, picture and words together. With FadeFrom 0.7 the
        // body is opaque up to t = 0.7, half gone at 0.85 and invisible at the end.
        if (auto* group = body->GetComponent<engine::CanvasGroup>())
            group->Alpha = t < motion.FadeFrom ? 1.f : 1.f - Clamp01((t - motion.FadeFrom) / (1 - motion.FadeFrom));
    };
    return clip;
}

// Root and body get the same size, so the box a spawner places matches the one the effect is laid
// out in.
engine::GameObject& Body(engine::GameObject& root, engine::Vector2 size) {
    root.GetTransform().SetSizeDelta(size);
    engine::GameObject& body = L::Centred(root, "Body", size);
    // The effects float over the play area, so they must let touches through; the group does that
    // for the whole body.
    body.AddComponent<engine::CanvasGroup>().BlocksRaycasts = false;
    return body;
}

// Starts empty, to be written through the pointer the caller stores in its effect. Without
// wrapping, a long number stays on one line.
engine::Text& EffectLabel(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 offset, float fontSize, Color color) {
    engine::GameObject& object = L::Centred(parent, name, size, offset);
    engine::Text& text = L::Label(object, "", fontSize, color, true);
    text.SetWordWrap(false);
    return text;
}

// Triggered clips: the state plays when the effect shows and again on every "play".
engine::Animator& TriggeredAnimator(engine::GameObject& root, engine::AnimationClip clip) {
    auto& animator = root.AddComponent<engine::Animator>();
    // The name is copied before the clip is moved from, because the state and the transition both
    // need it.
    const std::string state = clip.Name;
    animator.AddState(state, std::move(clip));
    animator.AddTrigger("play");
    animator.AddTransition({"", state, {engine::AnimatorCondition::If("play")}, 0, -1, true});
    return animator;
}

// A picture set through a sprite renderer, drawn on the canvas by an image.
engine::SpriteRenderer& MirroredPicture(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                        engine::Vector2 offset) {
    engine::GameObject& object = L::Centred(parent, name, size, offset);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.Size = size;
    auto& image = object.AddComponent<engine::Image>();
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    // Off at first, so the image draws nothing before a picture has been chosen.
    image.SetEnabled(false);
    auto& mirror = object.AddComponent<SpriteImageMirror>();
    mirror.source = &renderer;
    mirror.target = &image;
    return renderer;
}

// The praise levels' pictures with their words, from a silver star up to a golden one.
std::vector<PraiseCaption::Word> PraiseWords() {
    // The order carries the level: BuildWow copies the pictures to the effect in this order, so
    // inserting a word shifts those after it.
    return {{engine::Sprite::Named("star_empty"), "txtHudPraiseGood", "Good!"},
            {engine::Sprite::Named("star"), "txtHudPraiseGreat", "Great!"},
            {engine::Sprite::Named("star_full"), "txtHudPraiseAmazing", "Amazing!"}};
}

void BuildCombo(engine::GameObject& root) {
    engine::GameObject& body = Body(root, {420, 220});
    auto& effect = root.AddComponent<ComboEffect>();
    // Over one second the body rises 60 units, pops to 1.25, does not turn and starts to fade at
    // 0.7 s.
    effect.animator = &TriggeredAnimator(root, BodyClip("Combo", 1.0f, {60, 1.25f, 0, 0.7f}));
    engine::GameObject& plate = L::Centred(body, "Plate", {380, 200});
    L::Picture(plate, "toast", true).RaycastTarget = false;
    engine::GameObject& word = L::Centred(body, "TxtComboWord", {360, 70}, {0, 50});
    engine::Text& label = L::Label(word, "COMBO", 52, Gold, true);
    label.SetWordWrap(false);
    label.SetBestFit(true, 30, 52);
    // The word is translated and may shrink to 30 to fit; the count below it is set as plain text
    // and needs no key.
    word.AddComponent<Corvend::LocalizedText>("txtHudCombo");
    effect.txtCombo = &EffectLabel(body, "TxtCombo", {360, 100}, {0, -30}, 96, Color::White());
}

template <class T>
void BuildWow(engine::GameObject& root) {
    engine::GameObject& body = Body(root, {560, 360});
    auto& effect = root.AddComponent<T>();
    auto& animator = root.AddComponent<engine::Animator>();
    // State names are read from the component, so it must be added before the animator is filled.
    // The special state runs longer, 1.4 against 1.1, and pops higher, 1.45 against 1.2.
    animator.AddState(effect.animationName, BodyClip(effect.animationName, 1.1f, {70, 1.2f, 0, 0.7f}));
    animator.AddState(effect.specialAnimationName,
                      BodyClip(effect.specialAnimationName, 1.4f, {90, 1.45f, 0, 0.72f}));
    effect.animator = &animator;
    effect.imgFeedback = &MirroredPicture(body, "ImgFeedback", {150, 150}, {0, 100});
    auto& caption = root.AddComponent<PraiseCaption>();
    // Caption and effect share one renderer, so the caption can tell which picture the effect has
    // set.
    caption.picture = effect.imgFeedback;
    caption.caption = &EffectLabel(body, "TxtPraise", {560, 100}, {0, 0}, 80, Gold);
    caption.caption->SetBestFit(true, 48, 80);
    caption.words = PraiseWords();
    // Both lists come from the same words, so each picture given to the effect here has a caption
    // to go with it.
    for (const PraiseCaption::Word& word : caption.words) effect.effectConfigs.push_back({word.Picture});
    // Compiled for WowTextWithScore alone, so WowText need not have a textScore field.
    if constexpr (std::is_same_v<T, WowTextWithScore>)
        effect.textScore = &EffectLabel(body, "TxtScore", {560, 80}, {0, -84}, 60, Color::White());
}

// `width` is what the longest points text needs, so an effect kept inside the board hugs its edge.
void BuildPointScore(engine::GameObject& root, float fontSize, float width,
                     std::vector<PointScoreEffect::ComboConfig> configs) {
    engine::GameObject& body = Body(root, {width, 120});
    auto& effect = root.AddComponent<PointScoreEffect>();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState(effect.animationName, BodyClip(effect.animationName, 0.9f, {110, 1.1f, 0, 0.6f}));
    effect.animator = &animator;
    effect.textScore = &EffectLabel(body, "TxtScore", {width, 120}, {0, 0}, fontSize, Color::White());
    // Points shrink to 60% of their size before they spill out: 72 can go down to 43.2, and the
    // small effect's 50 to 30.
    effect.textScore->SetBestFit(true, fontSize * 0.6f, fontSize);
    effect.comboConfigs = std::move(configs);
}

void BuildPointScoreEffect(engine::GameObject& root) {
    // Four combo steps, white, gold, orange and pink, each with a number 0.1 above the last; the
    // small effect below has a single step.
    BuildPointScore(root, 72, 520, {{Color::White(), 1.0f}, {Gold, 1.1f}, {Orange, 1.2f}, {Pink, 1.3f}});
}

void BuildSmallPointScoreEffect(engine::GameObject& root) { BuildPointScore(root, 50, 360, {{Sky, 1.0f}}); }

void BuildClearAllGrid(engine::GameObject& root) {
    engine::GameObject& body = Body(root, {860, 300});
    auto& effect = root.AddComponent<ClearAllGridEffect>();
    auto& animator = root.AddComponent<engine::Animator>();
    // The longest clip of the set: it lasts 1.6 s and starts to fade at 0.78 * 1.6 = 1.248 s,
    // which leaves time to read the banner.
    animator.AddState(effect.animationName, BodyClip(effect.animationName, 1.6f, {40, 1.2f, 0, 0.78f}));
    effect.animator = &animator;
    engine::GameObject& plate = L::Centred(body, "Plate", {860, 300});
    L::Picture(plate, "panel_header", true).RaycastTarget = false;
    engine::GameObject& title = L::Centred(body, "TxtTitle", {800, 110}, {0, 50});
    engine::Text& word = L::Label(title, "BOARD CLEAR!", 84, Color::White(), true);
    word.SetWordWrap(false);
    word.SetBestFit(true, 50, 84);
    title.AddComponent<Corvend::LocalizedText>("txtHudBoardClear");
    effect.textScore = &EffectLabel(body, "TxtScore", {800, 90}, {0, -60}, 64, Gold);
}

void BuildNewHighScore(engine::GameObject& root) {
    engine::GameObject& body = Body(root, {760, 220});
    auto& effect = root.AddComponent<SimpleEffect>();
    effect.clipName = "NewHighScore";
    // The clip takes its name from clipName, set just above, so the component and the animator's
    // state keep the same name.
    effect.animator = &TriggeredAnimator(root, BodyClip(effect.clipName, 1.5f, {50, 1.3f, 0, 0.75f}));
    engine::GameObject& plate = L::Centred(body, "Plate", {700, 200});
    L::Picture(plate, "toast", true).RaycastTarget = false;
    engine::GameObject& title = L::Centred(body, "TxtTitle", {660, 120});
    engine::Text& word = L::Label(title, "NEW BEST!", 84, Gold, true);
    word.SetWordWrap(false);
    word.SetBestFit(true, 50, 84);
    title.AddComponent<Corvend::LocalizedText>("txtHudNewBest");
}

void BuildNormalScore(engine::GameObject& root) {
    engine::GameObject& body = Body(root, {260, 260});
    auto& effect = root.AddComponent<NormalScoreEffect>();
    // The one clip that spins: the picture turns 30 degrees while it rises 60 units in 0.9 s. Its
    // name does not clash with the state in BuildCombo, as each root has an animator of its own.
    effect.animator = &TriggeredAnimator(root, BodyClip("Combo", 0.9f, {60, 1.3f, 30, 0.6f}));
    effect.spriteRenderer = &MirroredPicture(body, "Img", {220, 220}, {0, 0});
    for (const char* name : {"star", "star_full", "gem"}) effect.randomSprites.push_back(engine::Sprite::Named(name));
}

// The first registration of a name wins, which is what lets RegisterTemplates be called again
// without effect.
void Once(engine::Templates& templates, const char* name, void (*build)(engine::GameObject&)) {
    if (!templates.Exists(name)) templates.Register(name, build);
}

// An id already listed keeps its template and its instance count, so a scene can bring its own
// pool and the one offered here is dropped.
void AddPool(PoolManager& pools, const char* id, const char* templateName, int instances) {
    for (const PoolManager::Pool& pool : pools.pools)
        if (pool.itemTemplate.id == id) return;
    PoolManager::Pool pool;
    pool.maxInstance = instances;
    pool.itemTemplate = {id, templateName};
    pools.pools.push_back(std::move(pool));
}

} // namespace

void HudEffects::RegisterTemplates(engine::Templates& templates) {
    Once(templates, ComboTemplate, BuildCombo);
    Once(templates, WowTextTemplate, BuildWow<WowText>);
    Once(templates, WowTextWithScoreTemplate, BuildWow<WowTextWithScore>);
    Once(templates, PointScoreTemplate, BuildPointScoreEffect);
    Once(templates, SmallPointScoreTemplate, BuildSmallPointScoreEffect);
    Once(templates, ClearAllGridTemplate, BuildClearAllGrid);
    Once(templates, NewHighScoreTemplate, BuildNewHighScore);
    Once(templates, NormalScoreTemplate, BuildNormalScore);
}

// Ids and template names differ: the pool ComboEffect uses the template Hud/ComboEffect.
// Duplicates are judged by id alone, so two pools could share a template.
void HudEffects::AddPools(PoolManager& pools) {
    AddPool(pools, "ComboEffect", ComboTemplate, 2);
    AddPool(pools, "WowText", WowTextTemplate, 2);
    AddPool(pools, "WowTextWithScore", WowTextWithScoreTemplate, 2);
    AddPool(pools, "PointScoreEffect", PointScoreTemplate, 2);
    AddPool(pools, "SmallPointScoreEffect", SmallPointScoreTemplate, 4);
    AddPool(pools, "ClearAllGridEffect", ClearAllGridTemplate, 1);
    AddPool(pools, "NewHighScoreEffect", NewHighScoreTemplate, 1);
    AddPool(pools, "NormalScoreEffect", NormalScoreTemplate, 1);
}
