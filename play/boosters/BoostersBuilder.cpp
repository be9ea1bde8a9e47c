/*
 * Assembles the booster widgets from game objects and components and wires them together. Build
 * registers the templates, creates the undo helper, an inactive row and the two closed overlays,
 * then makes the buttons, hands them the shared helpers and wakes the row at the end. Parts
 * carries plain pointers to what was made and owns none of it. The hammer strike is not part of
 * that layout: its template is registered here, but the overlay can spawn it only if the pool
 * manager lists the pool that AddHammerEffectPool adds.
 */
#include "play/boosters/BoostersBuilder.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SkillButtonID.h"
#include "play/board/SkillButtonIdUtils.h"
#include "play/boosters/BreakBlockSkillButton.h"
#include "play/boosters/BreakBlockSkillHelper.h"
#include "play/boosters/ShakeSkillHelper.h"
#include "play/boosters/SkillButton.h"
#include "play/boosters/UndoSkillHelper.h"
#include "play/boosterui/BoosterPopupsBuilder.h"
#include "play/boosterui/UIAdsButton.h"
#include "play/boosterui/UIGameplaySkillButtonsContainer.h"
#include "shell/pool/HammerSkillEffect.h"
#include "shell/pool/PoolManager.h"
#include "shell/popups/PopupLayout.h"
#include "shell/input/UIBackKeyTarget.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

using L = PopupLayout;

// The order here is the order in which the row's buttons are created and listed in Parts::Buttons;
// the length also sets the row's width.
constexpr std::array<SkillButtonID, 5> AllBoosters{SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE,
                                                   SkillButtonID::BREAK, SkillButtonID::SHAKE};
constexpr engine::Color OverlayDim{0.05f, 0.07f, 0.15f, 0.4f};
constexpr engine::Color TargetTint{1, 1, 1, 1};
constexpr engine::Color BadgeInk{1, 1, 1, 1};

// Built from the display name, not the enum name: BREAK gives "Hammer" and so "icon_hammer".
std::string IconOf(SkillButtonID id) {
    std::string name = SkillButtonIdUtils::GetSkillName(id);
    // tolower needs a value in the range of unsigned char, so the lambda takes the character as
    // one.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "icon_" + name;
}

// For pictures that are decoration: they leave the tap to the button or panel they belong to.
engine::Image& Passive(engine::Image& image) {
    image.RaycastTarget = false;
    return image;
}

void BuildBreakButton(engine::GameObject& root) {
    // A starting size; LoadBreakButtons gives the target the size of its cell.
    root.GetTransform().SetSizeDelta({100, 100});
    // Marks the cells a tap can break; the whole cell takes the tap.
    engine::Image& target = L::Picture(root, "block_highlight");
    target.SetColor(TargetTint);
    engine::Button& button = root.AddComponent<engine::Button>();
    BreakBlockSkillButton& tap = root.AddComponent<BreakBlockSkillButton>();
    tap.button = &button;
}

void BuildHammerStrike(engine::GameObject& root) {
    root.GetTransform().SetSizeDelta({220, 220});
    engine::GameObject& head = L::Centred(root, "Hammer", {200, 200}, {60, 60});
    Passive(L::Picture(head, "icon_hammer"));
    // The pivot lies near a corner of the picture, so the rotation below swings the hammer around
    // that point instead of spinning it about its middle.
    head.GetTransform().SetPivot({0.2f, 0.2f});
    auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
    engine::AnimationClip strike;
    strike.Name = "animation";
    strike.Length = BoostersBuilder::HammerStrikeSeconds;
    // Raised back, then down onto the cell with a small bounce.
    engine::Weak<engine::GameObject> swung(&head);
    // The clip can outlive the object it moves, so the head is held weakly and a sample without it
    // does nothing.
    strike.Sample = [swung](engine::GameObject&, float time, float) {
        engine::GameObject* object = swung.Get();
        if (object == nullptr) return;
        const float t = std::clamp(time / BoostersBuilder::HammerStrikeSeconds, 0.0f, 1.0f);
        // The angle climbs from 0 to 40 by t = 0.45, drops by 70 to -30 at t = 0.65 and stays
        // there. At 0.3 of the 0.6 seconds, t is 0.5 and the angle is 40 - 70 * 0.25 = 22.5.
        const float angle = t < 0.45f ? 40 * (t / 0.45f) : 40 - 70 * std::min(1.0f, (t - 0.45f) / 0.2f);
        // Grows from 1 to 1.15 at t = 0.65, the moment the drop ends, then shrinks back to 1 at t
        // = 1.
        const float scale = 1 + 0.15f * (t < 0.65f ? t / 0.65f : (1 - t) / 0.35f);
        object->GetTransform().SetLocalEulerAngles({0, 0, angle});
        object->GetTransform().SetLocalScale({scale, scale, 1});
    };
    skeleton.DefineAnimation(strike);
    HammerSkillEffect& effect = root.AddComponent<HammerSkillEffect>();
    effect.skeletonAnimation = &skeleton;
}

} // namespace

void BoostersBuilder::RegisterTemplates(engine::Templates& templates) {
    // A template registered earlier under the same name is kept, so a different look can be put in
    // place before Build runs.
    if (!templates.Exists(BreakBlockSkillHelper::DefaultButtonTemplate))
        templates.Register(BreakBlockSkillHelper::DefaultButtonTemplate, BuildBreakButton);
    if (!templates.Exists(HammerEffectTemplate)) templates.Register(HammerEffectTemplate, BuildHammerStrike);
}

void BoostersBuilder::AddHammerEffectPool(PoolManager& pools, int instances) {
    // A pool already listed under this id keeps its own instance count, so a second call changes
    // nothing.
    for (const PoolManager::Pool& pool : pools.pools)
        if (pool.itemTemplate.id == BreakBlockSkillHelper::HammerEffectPool) return;
    PoolManager::Pool pool;
    pool.maxInstance = instances;
    pool.itemTemplate = {BreakBlockSkillHelper::HammerEffectPool, HammerEffectTemplate};
    pools.pools.push_back(pool);
}

BoostersBuilder::Parts BoostersBuilder::Build(engine::Scene& scene, engine::GameObject& content, engine::GameObject& board,
                                              engine::Vector2 rowCentre) {
    RegisterTemplates(scene.GetRuntime().Templates());
    Parts parts;
    parts.Undo = &scene.CreateObject("UndoSkillHelper").AddComponent<UndoSkillHelper>();

    // Built inactive, so the buttons wake with their widgets set and find the overlays.
    engine::GameObject& row = L::Centred(content, "SkillButtons",
                                         {AllBoosters.size() * (ButtonSide + ButtonSpacing), ButtonSide + 20}, rowCentre);
    row.SetActive(false);
    // Five boosters make the row 5 * (150 + 36) = 930 units wide and 170 high. Force-expand is
    // off, so the buttons stay together in the middle instead of spreading over that width.
    engine::HorizontalLayoutGroup& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.ChildAlignment = engine::TextAnchor::MiddleCenter;
    layout.Spacing = ButtonSpacing;
    layout.ChildForceExpandWidth = false;
    layout.ChildForceExpandHeight = false;
    parts.Row = &row;

    // The overlays cover the board, the row and the offered shapes while they work.
    parts.Hammer = &BuildHammerOverlay(content);
    parts.Shake = &BuildShakeOverlay(content, board);

    UIGameplaySkillButtonsContainer& choice = row.AddComponent<UIGameplaySkillButtonsContainer>();
    for (SkillButtonID id : AllBoosters) {
        SkillButton& button = BuildButton(row, static_cast<int>(id));
        // Every button gets the same helpers whatever its booster, so the undo helper and both
        // overlays have to exist before this loop.
        button.undoSkillHelper = parts.Undo;
        button.breakBlockSkillHelper = parts.Hammer;
        button.shakeSkillHelper = parts.Shake;
        parts.Buttons.push_back(&button);
        choice.configs.push_back({id, &button.GetGameObject()});
    }
    parts.RowChoice = &choice;
    // Has to stay the last step: activating earlier would wake the buttons and the container
    // before their fields and configs are filled.
    row.SetActive(true);
    return parts;
}

// Call with an inactive row, or the SkillButton wakes as it is added, before its widgets are
// assigned. An id without a name gives "BtnUnknown" and "icon_unknown".
SkillButton& BoostersBuilder::BuildButton(engine::GameObject& row, int skillId) {
    const auto id = static_cast<SkillButtonID>(skillId);
    const std::string name = SkillButtonIdUtils::GetSkillName(id);
    engine::GameObject& root = L::Centred(row, "Btn" + name, {ButtonSide, ButtonSide});
    L::Picture(root, "button_blue", true);
    engine::Button& control = root.AddComponent<engine::Button>();
    engine::GameObject& icon = L::Centred(root, "Icon", {ButtonSide * 0.62f, ButtonSide * 0.62f});
    Passive(L::Picture(icon, IconOf(id))).PreserveAspect = true;

    const engine::Vector2 badgeSize{74, 74};
    // This is (61, 61) from the button's centre, so the 74-unit badge spans 24 to 98 and hangs 23
    // units over the button's edge at 75.
    const engine::Vector2 badgeAt{ButtonSide / 2 - 14, ButtonSide / 2 - 14};
    engine::GameObject& amount = L::Centred(root, "PnlAmount", badgeSize, badgeAt);
    Passive(L::Picture(amount, "button_green", true));
    engine::GameObject& amountText = L::Centred(amount, "TxtAmount", badgeSize);
    engine::Text& txtAmount = L::Label(amountText, "0", 42, BadgeInk, true);

    // Placed on the same point as the amount badge, so the two overlap if both show.
    UIAdsButton& ads = BoosterPopupsBuilder::BuildAdsBadge(root, {92, 74}, badgeAt);

    SkillButton& button = root.AddComponent<SkillButton>();
    button.SkillID = id;
    button.button = &control;
    button.pnlAmount = &amount;
    button.pnlAds = &ads.GetGameObject();
    button.txtAmount = &txtAmount;
    return button;
}

// Returns the overlay closed and without tap targets: LoadBreakButtons makes those from the
// template, and Show opens the overlay afterwards.
BreakBlockSkillHelper& BoostersBuilder::BuildHammerOverlay(engine::GameObject& parent) {
    engine::GameObject& root = L::Stretched(parent, "BreakBlockSkillHelper");
    // Inactive before the component is added, so the helper does not wake until its fields are
    // set.
    root.SetActive(false);
    L::Fill(root, OverlayDim);
    BreakBlockSkillHelper& hammer = root.AddComponent<BreakBlockSkillHelper>();
    engine::GameObject& container = L::Stretched(root, "BreakButtons");
    hammer.breakButtonsContainer = &container;
    hammer.breakButtonTemplate = BreakBlockSkillHelper::DefaultButtonTemplate;

    // Above the board: what the overlay is for, and the way out.
    engine::GameObject& hint = L::Centred(root, "ImgHammer", {150, 150}, {0, 800});
    Passive(L::Picture(hint, "icon_hammer")).PreserveAspect = true;
    // The centre at 430 plus half of 120 ends at 490, inside the 540 units that half the reference
    // width allows.
    hammer.hideButton = &Corvend::UIBackKeyTarget::Mark(L::IconButton(root, "BtnClose", "close", {120, 120}, {430, 800}));
    engine::Weak<BreakBlockSkillHelper> self(&hammer);
    hammer.hideButton->OnClick.Add([self] {
        if (BreakBlockSkillHelper* target = self.Get()) target->Hide();
    });
    return hammer;
}

ShakeSkillHelper& BoostersBuilder::BuildShakeOverlay(engine::GameObject& parent, engine::GameObject& board) {
    engine::GameObject& root = L::Stretched(parent, "ShakeSkillHelper");
    root.SetActive(false);
    L::Fill(root, OverlayDim);
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    ShakeSkillHelper& shake = root.AddComponent<ShakeSkillHelper>();
    shake.canvasGroup = &group;
    shake.board = &board;
    shake.shakeStrength = BoardShakeStrength;

    // The intro of the very first shake.
    engine::GameObject& panel = L::Centred(root, "PnlIntro", {760, 640}, {0, 100});
    L::Picture(panel, "panel", true);
    engine::GameObject& icon = L::Centred(panel, "ImgShake", {260, 260}, {0, 120});
    Passive(L::Picture(icon, "icon_shake")).PreserveAspect = true;
    engine::GameObject& name = L::Centred(panel, "TxtName", {600, 90}, {0, -60});
    L::Label(name, SkillButtonIdUtils::GetSkillName(SkillButtonID::SHAKE), 64, L::Ink, true);
    shake.btnShake = &L::IconButton(panel, "BtnShake", "button_green", {300, 130}, {0, -210});
    engine::GameObject& go = L::Centred(shake.btnShake->GetGameObject(), "Icon", {96, 96});
    Passive(L::Picture(go, "icon_shake")).PreserveAspect = true;
    // Sits flush in the panel's corner: 330 + 50 is half of 760, and 270 + 50 is half of 640.
    shake.btnClose = &Corvend::UIBackKeyTarget::Mark(L::IconButton(panel, "BtnClose", "close", {100, 100}, {330, 270}));

    engine::Weak<ShakeSkillHelper> self(&shake);
    shake.btnShake->OnClick.Add([self] {
        if (ShakeSkillHelper* target = self.Get()) target->Shake();
    });
    shake.btnClose->OnClick.Add([self] {
        if (ShakeSkillHelper* target = self.Get()) target->Hide();
    });
    return shake;
}
