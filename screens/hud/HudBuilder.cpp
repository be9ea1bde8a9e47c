/*
 * Assembles the HUD's object tree in code and hands back pointers to its pieces. Build first sees
 * that the effect pools are in place, then creates the HUD root under the play content, calls one
 * builder per piece and fills the facade's fields with the results. The two mode panels, the
 * game-over panel and the input blocker are built inactive and wait to be switched on. Click
 * handlers hold a weak reference or look their target up on the press, so a tap does nothing when
 * the target is gone. The level-up clip finds its children by name, which ties it to the names its
 * builder gives them.
 */
#include "screens/hud/HudBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "play/run/GamePlayUI.h"
#include "play/run/InGameMessage.h"
#include "play/scene/PlayPools.h"
#include "screens/goalpanel/GoalPanelBuilder.h"
#include "screens/goalpanel/IngameUILevelBaseMode.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/GemsUI.h"
#include "screens/hud/HudEffects.h"
#include "screens/hud/IngameUI.h"
#include "screens/hud/IngameUINormalMode.h"
#include "screens/hud/LevelupEffect.h"
#include "shell/localization/LocalizedText.h"
#include "shell/pool/PoolManager.h"
#include "shell/popups/PopupLayout.h"
#include "shell/input/UIBackKeyTarget.h"
#include "shop/OdeeoAdButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::Color;
using L = PopupLayout;

constexpr Color Gold = Color::FromRgba8(0xFF, 0xD8, 0x4A);
constexpr Color Navy = Color::FromRgba8(0x1B, 0x22, 0x4A);

// Numbers pass no key: they keep a fixed font size and get no LocalizedText. With a key the font
// may shrink to 60% of its size, so 28 can go down to 16.8. Callers can override wrapping and best
// fit on the returned label, as the game-over panel does.
engine::Text& Caption(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                      engine::Vector2 offset, const std::string& text, float fontSize, Color color,
                      const std::string& key = {}) {
    engine::GameObject& object = L::Centred(parent, name, size, offset);
    engine::Text& label = L::Label(object, text, fontSize, color, true);
    label.SetWordWrap(false);
    if (!key.empty()) {
        // Other languages run longer: shrink rather than spill out of the box.
        label.SetBestFit(true, fontSize * 0.6f, fontSize);
        object.AddComponent<Corvend::LocalizedText>(key);
    }
    return label;
}

engine::Image& Graphic(engine::GameObject& parent, const std::string& name, const char* sprite, engine::Vector2 size,
                       engine::Vector2 offset, bool sliced = false) {
    engine::GameObject& object = L::Centred(parent, name, size, offset);
    engine::Image& image = L::Picture(object, sprite, sliced);
    // Pictures made here are decoration and must not swallow taps meant for what lies behind them.
    image.RaycastTarget = false;
    return image;
}

// Searches depth first: the object itself is tested before its children, and the first match wins.
// Null means the whole subtree has none.
template <class T>
T* FindInScene(const engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return found;
    for (const auto& child : object.Children())
        if (T* found = FindInScene<T>(*child)) return found;
    return nullptr;
}

template <class T>
T* FindInScene(const engine::Scene& scene) {
    for (const auto& root : scene.Roots())
        if (T* found = FindInScene<T>(*root)) return found;
    return nullptr;
}

// The registered controller is preferred; the search over live objects covers the time when none
// is registered. Null when neither finds one, so callers must check.
GamePlayUI* RunController() {
    if (GamePlayUI* run = GamePlayUI::Registered()) return run;
    auto found = SceneObjects::FindLive<GamePlayUI>();
    return found.empty() ? nullptr : found.front();
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// The old number rises out of the badge while the new one pops in, over a flash.
engine::AnimationClip LevelUpClip(float length) {
    engine::AnimationClip clip;
    clip.Name = "LevelUp";
    clip.Length = length;
    clip.Sample = [length](engine::GameObject& object, float time, float) {
        // Progress runs from 0 to 1 whatever the length; a zero length goes straight to the end
        // pose instead of dividing by zero.
        const float t = length > 0 ? Clamp01(time / length) : 1.f;
        if (engine::GameObject* prev = object.Find("PrevLevel")) {
            // The old number is gone by 45% of the clip. At t = 0.225, p is 0.5, so it sits 35
            // units up at half opacity.
            const float p = Clamp01(t / 0.45f);
            prev->GetTransform().SetLocalPosition({0, 70 * p, 0});
            if (auto* text = prev->GetComponent<engine::Text>()) {
                Color c = text->GetColor();
                c.a = 1 - p;
                text->SetColor(c);
            }
        }
        if (engine::GameObject* next = object.Find("Level")) {
            // The new number waits at scale 0 until t = 0.3, swells to 1.4 at 0.7 and settles to 1
            // at the end. At t = 0.5, p is 0.5, so the scale is about 0.99 and the number is 25
            // units low; at t = 0.85 the scale is 1.2.
            const float p = Clamp01((t - 0.3f) / 0.4f);
            const float scale = p < 1 ? 1.4f * std::sin(p * 1.5708f) : 1.4f - 0.4f * Clamp01((t - 0.7f) / 0.3f);
            next->GetTransform().SetLocalScale({scale, scale, 1});
            next->GetTransform().SetLocalPosition({0, -50 * (1 - p), 0});
        }
        if (engine::GameObject* flash = object.Find("Flash")) {
            const float scale = 0.6f + 0.9f * t;
            flash->GetTransform().SetLocalScale({scale, scale, 1});
            flash->GetTransform().SetLocalEulerAngles({0, 0, 90 * t});
            if (auto* image = flash->GetComponent<engine::Image>()) {
                Color c = image->GetColor();
                // Opacity climbs to full at half time and falls back to 0, so the flash leaves
                // nothing behind: it is 0.5 at t = 0.25 and again at 0.75.
                c.a = t < 0.5f ? t * 2 : 2 - t * 2;
                image->SetColor(c);
            }
        }
    };
    return clip;
}

} // namespace

// The child names Flash, PrevLevel and Level must match those LevelUpClip looks up; it skips a
// child it cannot find, so a renamed one would just stop moving.
LevelupEffect& HudBuilder::BuildLevelupEffect(engine::GameObject& parent, engine::Vector2 offset) {
    engine::GameObject& root = L::Centred(parent, "LevelupEffect", {140, 140}, offset);
    LevelupEffect& effect = root.AddComponent<LevelupEffect>();
    engine::Image& flash = Graphic(root, "Flash", "star_full", {190, 190}, {0, 0});
    // Transparent from the start, so the flash stays unseen until the LevelUp clip raises its
    // alpha.
    flash.SetColor({1, 1, 1, 0});
    Graphic(root, "Badge", "star_full", {108, 108}, {0, 0});
    effect.prevLevel = &Caption(root, "PrevLevel", {100, 70}, {0, -4}, "", 40, Navy);
    effect.level = &Caption(root, "Level", {100, 70}, {0, -4}, "", 40, Navy);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("Idle", engine::AnimationClip{"Idle", 1, true, {}, {}, {}});
    animator.AddState("LevelUp", LevelUpClip(1.0f));
    animator.AddTrigger("play");
    animator.AddTransition({"", "LevelUp", {engine::AnimatorCondition::If("play")}, 0, -1, true});
    effect.animator = &animator;
    // Keep equal to the length given to LevelUpClip, or the effect and its clip disagree on how
    // long the animation lasts.
    effect.animDuration = 1.0f;
    return effect;
}

GemsUI& HudBuilder::BuildGemsStrip(engine::GameObject& parent, engine::Vector2 offset) {
    constexpr float Step = 54;
    engine::GameObject& root = L::Centred(parent, "GemsUI", {Step * GemSlots + 10, 76}, offset);
    GemsUI& strip = root.AddComponent<GemsUI>();
    // Slots are centred on the strip: with 5 slots and a step of 54 they sit at -108, -54, 0, 54
    // and 108. Each pass adds one note and one gem, so an index means the same slot in both lists,
    // which GemsUI::CreateNewGems relies on.
    for (int i = 0; i < GemSlots; ++i) {
        const engine::Vector2 at{Step * (static_cast<float>(i) - (GemSlots - 1) / 2.0f), 0};
        engine::Image& note = Graphic(root, "Note" + std::to_string(i), "toast", {50, 50}, at, true);
        note.GetGameObject().SetActive(false);
        strip.notes.emplace_back(&note.GetGameObject());
        engine::Image& gem = Graphic(root, "Gem" + std::to_string(i), "gem", {44, 44}, at);
        gem.PreserveAspect = true;
        gem.GetGameObject().SetActive(false);
        strip.gems.emplace_back(&gem);
    }
    return strip;
}

IngameUINormalMode& HudBuilder::BuildNormalPanel(engine::GameObject& parent) {
    engine::GameObject& root = L::Centred(parent, "IngameUINormalMode", NormalPanelSize, NormalPanelCentre);
    IngameUINormalMode& panel = root.AddComponent<IngameUINormalMode>();

    // Best score: a small plate with a star over the score.
    engine::GameObject& best = L::Centred(root, "PnlBestScore", {360, 60}, {0, 88});
    L::Picture(best, "toast", true).RaycastTarget = false;
    Graphic(best, "ImgBest", "star_full", {50, 50}, {-146, 2});
    Caption(best, "TxtBestLabel", {100, 50}, {-74, 0}, "BEST", 28, Gold, "txtHudBest");
    engine::Text& bestValue = Caption(best, "TxtBestScore", {190, 54}, {84, 0}, "0", 38, Color::White());
    bestValue.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    panel.txtBestScore = &bestValue;

    panel.txtScore = &Caption(root, "TxtScore", {700, 120}, {0, 8}, "0", 104, Color::White());

    // Inner level: the number on a star badge, the bar to the next level and the gems waiting on it.
    constexpr float RowY = -80;
    // The row is 1000 wide: the badge spans -500 to -392, the bar -372 to 188 and the gems 206 to
    // 486. Widening one part, or raising GemSlots, means shifting its neighbours.
    engine::GameObject& track = L::Centred(root, "PnlLevelRow", {1000, 72}, {0, RowY});
    L::Picture(track, "toast", true).RaycastTarget = false;
    panel.levelBackground = &Graphic(root, "LevelBackground", "star_full", {108, 108}, {-446, RowY + 2});
    panel.txtInnerLevel = &Caption(root, "TxtInnerLevel", {100, 70}, {-446, RowY - 2}, "1", 40, Navy);
    // Lies exactly over the level badge and its number: the effect's labels sit 4 below its
    // centre, so RowY + 2 - 4 gives the RowY - 2 of TxtInnerLevel. Move one and the others must
    // follow.
    panel.levelupEffect = &BuildLevelupEffect(root, {-446, RowY + 2});

    engine::GameObject& bar = L::Centred(root, "LevelProgressBar", {560, 36}, {-92, RowY});
    L::Picture(bar, "progress_bar_bg", true).RaycastTarget = false;
    engine::GameObject& fillArea = L::Stretched(bar, "FillArea");
    engine::GameObject& fill = L::Stretched(fillArea, "Fill");
    L::Picture(fill, "progress_bar_fill", true).RaycastTarget = false;
    engine::Slider& slider = bar.AddComponent<engine::Slider>();
    slider.FillRect = &fill;
    // The bar is a display, not a control: the player cannot drag it, and its starting value is
    // set without telling listeners.
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0);
    panel.levelProgressBar = &slider;

    GemsUI& gems = BuildGemsStrip(root, {346, RowY});
    panel.gemsUI = &gems;
    // The gems explain themselves when tapped.
    engine::Image& hit = L::Fill(gems.GetGameObject(), {0, 0, 0, 0});
    // The gem and note pictures ignore taps, so this invisible fill gives the button an area to be
    // hit on.
    hit.RaycastTarget = true;
    engine::Button& info = gems.GetGameObject().AddComponent<engine::Button>();
    // The handler does not own the panel, so it holds a weak reference and checks it at each tap.
    engine::Weak<IngameUINormalMode> weak(&panel);
    info.OnClick.Add([weak] {
        if (IngameUINormalMode* p = weak.Get()) p->ShowGemDescription();
    });
    return panel;
}

engine::GameObject& HudBuilder::BuildGameOverPanel(engine::GameObject& parent, engine::Button*& confirm) {
    engine::GameObject& root = L::Centred(parent, "PnlGameOver", GameOverSize, GameOverCentre);
    // Opaque over the shapes that no longer fit, and it keeps taps off them.
    L::Picture(root, "board_frame", true);
    engine::Text& title = Caption(root, "TxtTitle", {900, 90}, {0, 120}, "No more moves!", 64, Gold, "txtHudNoMoves");
    // Replaces the range of 38.4 to 64 that Caption set for a keyed text.
    title.SetBestFit(true, 40, 64);
    engine::Text& hint =
        Caption(root, "TxtHint", {900, 70}, {0, 40}, "Use a booster to keep playing", 38, Color::White(), "txtHudUseBooster");
    // Caption turns wrapping off; the hint is a whole sentence and may need a second line.
    hint.SetWordWrap(true);
    engine::Button& button =
        L::LabelledButton(root, "BtnEndGame", "button_red", {420, 130}, {0, -100}, "END GAME", "txtHudEndGame");
    GameOverPanel& panel = root.AddComponent<GameOverPanel>();
    panel.btnEndGame = &button;
    panel.txtTitle = &title;
    engine::Weak<GameOverPanel> weak(&panel);
    button.OnClick.Add([weak] {
        if (GameOverPanel* p = weak.Get()) p->EndGame();
    });
    // A second result for the caller: the same button the panel refers to through btnEndGame.
    confirm = &button;
    root.SetActive(false);
    return root;
}

engine::Button& HudBuilder::BuildPauseButton(engine::GameObject& parent) {
    // On the play screen the back key pauses, as the phone's back button does.
    engine::Button& button = Corvend::UIBackKeyTarget::Mark(L::IconButton(parent, "BtnPause", "pause", {96, 96}, PauseCentre));
    button.OnClick.Add([] {
        // The controller is looked up on each press rather than kept, so the button can be built
        // before a controller exists; a press with none does nothing.
        if (GamePlayUI* run = RunController()) run->OnPauseButtonPressed();
    });
    return button;
}

engine::GameObject& HudBuilder::BuildBlockInput(engine::GameObject& parent) {
    engine::GameObject& root = L::Stretched(parent, "PnlBlockInput");
    // Invisible, but it takes every touch while it is up.
    L::Fill(root, {0, 0, 0, 0}).RaycastTarget = true;
    root.SetActive(false);
    return root;
}

// Reuses the scene's manager when there is one and builds the play pools just when the search
// finds none. Templates are registered ahead of the pools that refer to them by name.
PoolManager& HudBuilder::AddEffectPools(engine::Scene& scene, engine::GameObject& content) {
    PoolManager* pools = FindInScene<PoolManager>(scene);
    if (pools == nullptr) pools = &PlayPools::Build(content);
    HudEffects::RegisterTemplates(scene.GetRuntime().Templates());
    HudEffects::AddPools(*pools);
    return *pools;
}

OdeeoAdButton& HudBuilder::BuildAudioAdSlot(engine::GameObject& parent, engine::GameObject* canvas) {
    // An empty rectangle: the audio ad draws its own icon in it while it plays.
    engine::GameObject& slot = L::Centred(parent, "AudioAdIcon", AudioAdSize, AudioAdCentre);
    OdeeoAdButton& button = slot.AddComponent<OdeeoAdButton>();
    button.rect = &slot;
    // The canvas is optional; without one the button's canvas field is left at its default.
    if (canvas != nullptr) button.canvas = canvas->GetComponent<engine::Canvas>();
    return button;
}

HudBuilder::Parts HudBuilder::Build(engine::Scene& scene, const PlayScene::Parts& play) {
    Parts parts;
    // Content is required, as the whole HUD hangs under it; Pools and Canvas may be null.
    engine::GameObject& content = *play.Base.Content;
    // The effects draw over the board, under the HUD's panels.
    if (play.Pools != nullptr) {
        HudEffects::RegisterTemplates(scene.GetRuntime().Templates());
        HudEffects::AddPools(*play.Pools);
        parts.Pools = play.Pools;
    } else {
        parts.Pools = &AddEffectPools(scene, content);
    }

    // The HUD root joins the content after the pool step, an order to keep if the effects are to
    // stay under the panels.
    engine::GameObject& root = L::Stretched(content, "IngameUI");
    IngameUI& hud = root.AddComponent<IngameUI>();
    parts.Hud = &hud;

    parts.NormalPanel = &BuildNormalPanel(root);
    parts.NormalPanel->GetGameObject().SetActive(false);
    // BuildNormalPanel returns just the panel, so its nested parts are read back from the panel's
    // own fields.
    parts.LevelUp = parts.NormalPanel->levelupEffect.Get();
    parts.Gems = parts.NormalPanel->gemsUI.Get();
    parts.LevelBasePanel = &GoalPanelBuilder::Build(root);
    parts.LevelBasePanel->GetGameObject().SetActive(false);
    parts.PauseButton = &BuildPauseButton(root);
    parts.GameOverPanel = &BuildGameOverPanel(root, parts.GameOverConfirm);
    parts.BlockInput = &BuildBlockInput(root);
    parts.AudioAdIcon = &BuildAudioAdSlot(root, play.Base.Canvas);

    hud.uiNormalMode = parts.NormalPanel;
    hud.uiLevelBaseMode = parts.LevelBasePanel;
    hud.pnlGameOver = parts.GameOverPanel;
    hud.objHideOnGameOver = {&parts.PauseButton->GetGameObject()};
    hud.inGameMessage = play.Banner;
    hud.pnlBlockInput = parts.BlockInput;
    return parts;
}
