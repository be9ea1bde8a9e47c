/*
 * Runs the shake booster from the overlay's opening to the blast and its closing. Show stores the
 * caller's callbacks and either waits on the intro (first use) or goes straight to Shake. The
 * shake tween calls UpdateChoice as it runs, and its completion starts BlastRoutine, which blinks
 * the chosen cells, breaks them and reports success. Hide is the common way out. Show has to come
 * first, because the later steps use up the callbacks it stored, and at most one of onSuccessful
 * and onClosedUnused runs for each Show.
 */
#include "play/boosters/ShakeSkillHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/DesignData.h"
#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/boosters/BoosterParts.h"
#include "play/cells/BlockEfxController.h"

#include <cmath>

namespace {

constexpr int BlinkSteps = 6;
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90;
// The last tenth at which the choice may still jump; the choice made there is blasted.
constexpr int LastChoiceTenth = 8;

// An exact comparison is enough here, since it looks for the untouched default of initialPos and
// not for a computed value.
bool IsZero(engine::Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

} // namespace

bool ShakeSkillHelper::IsFirstTimeUse() { return !engine::Preferences::Instance().HasKey(ShakeSkillUsedKey); }

// The flag is stored inverted: true deletes the key and false writes it, because IsFirstTimeUse
// looks at whether the key exists and ignores its value.
void ShakeSkillHelper::SetFirstTimeUse(bool value) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    if (value)
        prefs.DeleteKey(ShakeSkillUsedKey);
    else
        prefs.SetInt(ShakeSkillUsedKey, 1);
    prefs.Save();
}

// Reuses the cached board while it is live and otherwise looks it up again, so a replaced board is
// picked up. The result can be null, which callers check.
GamePlay* ShakeSkillHelper::Board() {
    GamePlay* set = gamePlay.Get();
    if (SceneObjects::IsLive(set)) return set;
    GamePlay* found = BoosterParts::Board();
    gamePlay = found;
    return found;
}

bool ShakeSkillHelper::IsShown() const { return GetGameObject().ActiveSelf(); }

void ShakeSkillHelper::SetButtonsInteractable(bool value) {
    if (engine::Button* shake = btnShake.Get()) shake->SetInteractable(value);
    if (engine::Button* close = btnClose.Get()) close->SetInteractable(value);
}

// The raw pointers are good for immediate use only. BlastRoutine calls this again after each wait,
// as cells may have gone in between.
std::vector<Block*> ShakeSkillHelper::LiveChosen() const {
    std::vector<Block*> live;
    for (const engine::Weak<Block>& handle : blastedBlocks)
        if (Block* cell = handle.Get(); SceneObjects::IsLive(cell)) live.push_back(cell);
    return live;
}

// Empties all three callbacks, so the Hide that follows a blast finds no onClosedUnused to run.
std::function<void()> ShakeSkillHelper::TakeCallback() {
    std::function<void()> callback = std::move(onSuccessful);
    onSuccessful = nullptr;
    onClosedUnused = nullptr;
    canStillPay = nullptr;
    return callback;
}

void ShakeSkillHelper::Show(std::function<void()> callback, std::function<void()> closedUnused,
                            std::function<bool()> stillPaid) {
    onSuccessful = std::move(callback);
    onClosedUnused = std::move(closedUnused);
    canStillPay = std::move(stillPaid);
    // A fade still closing the last use must not shut this one.
    fadeTween.Kill();
    GetGameObject().SetActive(true);
    // The first use stops here with the overlay visible and the buttons enabled; the shake begins
    // with a later call to Shake.
    if (IsFirstTimeUse()) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) group->Alpha = 1;
        SetButtonsInteractable(true);
        return;
    }
    // Later uses keep the overlay transparent, but its object stays active because the tween's
    // completion checks for that before starting the blast.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->Alpha = 0;
    Shake();
}

void ShakeSkillHelper::Shake() {
    // Asked before the preference is written, so a refused shake leaves the intro in place for
    // next time. An empty canStillPay means no check.
    if (canStillPay && !canStillPay()) {
        engine::Log::Warning("[ShakeSkillHelper] Shake: the shake is no longer paid for; it closes unused");
        Hide();
        return;
    }
    SetFirstTimeUse(false);
    SetButtonsInteractable(false);
    engine::GameObject* target = board.Get();
    // Recorded while still zero and then kept, so a later shake does not take a displaced position
    // for the resting one.
    if (target != nullptr && IsZero(initialPos)) initialPos = target->GetTransform().LocalPosition();
    // Below every tenth, so the first update, at tenth 0, already makes a choice.
    shakeMilestone = -1;
    blastedBlocks.clear();
    const Design::DesignData* design = Design::DesignData::Instance();
    blastedBlocksCount = design != nullptr ? design->BoosterConfig.ShakeBlastedBlocks : 0;
    shakeTween.Kill();
    if (target == nullptr) {
        // Nothing to shake: choose once and blast.
        UpdateChoice(0);
        // Stopping the named routine first keeps two blasts from running side by side.
        StopRoutine(BlastRoutineName);
        StartRoutine(BlastRoutineName, BlastRoutine());
        return;
    }
    engine::Weak<ShakeSkillHelper> self(this);
    engine::ShakeOptions options;
    options.Vibrato = ShakeVibrato;
    options.Randomness = ShakeRandomness;
    options.FadeOut = true;
    shakeTween = engine::Tweens::ShakePosition(*target, shakeDuration, shakeStrength, options)
                     .SetEase(engine::Ease::Linear)
                     .OnUpdate([self] {
                         ShakeSkillHelper* helper = self.Get();
                         if (helper == nullptr) return;
                         const float duration = helper->shakeTween.Duration();
                         // A zero duration counts as finished: 1.0 gives tenth 10, which still
                         // passes while the milestone is -1, so a choice gets made.
                         helper->UpdateChoice(duration > 0 ? helper->shakeTween.Elapsed() / duration : 1.0f);
                     })
                     .OnComplete([self] {
                         ShakeSkillHelper* helper = self.Get();
                         if (helper == nullptr || !helper->GetGameObject().ActiveInHierarchy()) return;
                         helper->StopRoutine(BlastRoutineName);
                         helper->StartRoutine(BlastRoutineName, helper->BlastRoutine());
                     })
                     .OnKill([self] {
                         ShakeSkillHelper* helper = self.Get();
                         if (helper == nullptr) return;
                         if (engine::GameObject* shaken = helper->board.Get())
                             shaken->GetTransform().SetLocalPosition(helper->initialPos);
                     });
}

// Chooses anew once per tenth of the shake. Fraction 0.35 gives tenth 3, and further updates below
// 0.4 return early. After tenth 8, the values 9 and 10 are turned away, so that choice stands; a
// jump from 7 to 9 keeps the choice made at 7.
void ShakeSkillHelper::UpdateChoice(float fraction) {
    const int x = static_cast<int>(std::floor(fraction * 10));
    if (x <= shakeMilestone || (shakeMilestone >= 0 && x > LastChoiceTenth)) return;
    shakeMilestone = x;
    // Must precede the clear, or the handles of the highlighted cells would be lost and they would
    // stay highlighted.
    ResetChosen();
    blastedBlocks.clear();
    GamePlay* cells = Board();
    if (cells == nullptr) return;
    const std::optional<BlockList> chosen = cells->GetRandomBlocksForShakeSkill(blastedBlocksCount);
    // With no choice the list stays empty until a later tenth; if it is still empty at the end,
    // BlastRoutine closes the overlay unused.
    if (!chosen) return;
    for (Block* cell : *chosen) {
        blastedBlocks.emplace_back(cell);
        cell->ShowSelectedEfx(SelectScaleSeconds);
    }
}

void ShakeSkillHelper::ResetChosen() {
    for (Block* cell : LiveChosen()) cell->Reset();
}

engine::Routine ShakeSkillHelper::BlastRoutine() {
    if (LiveChosen().empty()) {
        // Nothing to blast: the overlay closes and nothing is used.
        blastedBlocks.clear();
        Hide();
        co_return;
    }
    // Even steps hide the effect and odd steps show it, so the blinking ends on step 5 with it
    // shown. Six steps have five waits: a delayToBlast of 1 lasts about 0.83 seconds.
    for (int step = 0; step < BlinkSteps; ++step) {
        for (Block* cell : LiveChosen()) {
            BlockEfxController* efx = cell->GetBlockEfxController();
            if (efx == nullptr) continue;
            if (step % 2 == 0)
                efx->Hide();
            else
                efx->ShowSelectedEfx(0);
        }
        if (step < BlinkSteps - 1) co_await engine::WaitForSeconds(delayToBlast / BlinkSteps);
    }
    // Collected once more after the last wait; nothing suspends between here and BreakBlocks, so
    // the pointers can be used directly.
    std::vector<Block*> chosen = LiveChosen();
    for (Block* cell : chosen) {
        cell->Reset();
        // The burst shows each block's own colour.
        cell->UpdateEfxSpriteTagToSelf();
        if (BlockEfxController* efx = cell->GetBlockEfxController()) efx->SetBlockSpriteTag(cell->BlockSpriteTag);
    }
    if (GamePlay* cells = Board()) cells->BreakBlocks(chosen, true);
    blastedBlocks.clear();
    co_await engine::WaitForSeconds(AfterBlastSeconds);
    // Must come before Hide, which would otherwise drop the success callback and report the use as
    // closed unused.
    std::function<void()> callback = TakeCallback();
    Hide();
    if (callback) callback();
}

void ShakeSkillHelper::Hide() {
    // Closed before a blast (the intro's close, or nothing to blast): nothing is used.
    onSuccessful = nullptr;
    canStillPay = nullptr;
    // Moved out and cleared before the call, so a callback that leads back into Hide does not run
    // a second time.
    std::function<void()> closed = std::move(onClosedUnused);
    onClosedUnused = nullptr;
    if (closed) closed();
    SetButtonsInteractable(true);
    fadeTween.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    // Without a group, or with the overlay already inactive, there is nothing to fade, so it is
    // switched off at once.
    if (group == nullptr || !GetGameObject().ActiveInHierarchy()) {
        GetGameObject().SetActive(false);
        if (group != nullptr) group->Alpha = 1;
        return;
    }
    engine::Weak<ShakeSkillHelper> self(this);
    engine::Weak<engine::CanvasGroup> faded(group);
    fadeTween = engine::Tweens::Fade(*group, 0, FadeOutSeconds)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([self, faded] {
                        // The object goes inactive before alpha returns to 1; the other order
                        // would make the faded overlay visible again.
                        if (ShakeSkillHelper* helper = self.Get()) helper->GetGameObject().SetActive(false);
                        if (engine::CanvasGroup* g = faded.Get()) g->Alpha = 1;
                    });
}
