/*
 * Drives one cell's bonus marker from activation to pickup. Activate binds a spawner and asks it
 * for a value, the spawner's callback leads to UpdateUI, and Clear shows the points and plays the
 * exit. The number itself stays in the spawner under Id and is looked up on each query, so nothing
 * here has to be kept in step with it. Both exits, a value gone and a pickup, set an animator
 * trigger first and hide the object later through the shared hideAfterDelayRoutine.
 */
#include "play/cells/ScoreMultiplierBonusBlock.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "play/goals/GoalHooks.h"
#include "play/goals/ScoreModeMultiplierSpawner.h"
#include "shell/pool/PoolManager.h"
#include "shell/pool/ScoreMultiplierBrokenEffect.h"

void ScoreMultiplierBonusBlock::ReadDurations() {
    if (engine::Animator* states = animator.Get()) {
        clearAnimTime = states->GetClipLength("Explosion");
        disappearAnimTime = states->GetClipLength("Disappear");
    }
}

void ScoreMultiplierBonusBlock::Awake() {
    // Lengths that were filled in beforehand are kept; the animator is asked only when neither is
    // set.
    if (clearAnimTime <= 0 && disappearAnimTime <= 0) ReadDurations();
}

void ScoreMultiplierBonusBlock::OnDestroy() { hideAfterDelayRoutine.Cancel(); }

int ScoreMultiplierBonusBlock::Multiplier() const {
    const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner> owner = spawner.lock();
    // 0 covers a spawner that is gone as well as an inactive one, and IsActivated relies on that.
    return owner != nullptr && owner->IsActive ? owner->GetMultiplierValueOf(Id) : 0;
}

int ScoreMultiplierBonusBlock::GetFinalBonusScore() const {
    const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner> owner = spawner.lock();
    if (owner == nullptr || !owner->IsActive || !owner->ConfigData) return 0;
    const int value = owner->GetMultiplierValueOf(Id);
    // A value of 3 with a BaseMultiplier of 10 gives 30; a value of zero or less never yields a
    // negative bonus.
    return value > 0 ? value * owner->ConfigData->BaseMultiplier : 0;
}

bool ScoreMultiplierBonusBlock::IsShown() const { return GetGameObject().ActiveSelf(); }

void ScoreMultiplierBonusBlock::Activate(const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner>& owner) {
    spawner = owner;
    // A hide left over from an earlier exit would otherwise switch off the marker shown here.
    hideAfterDelayRoutine.Cancel();
    if (owner != nullptr) {
        engine::Weak<ScoreMultiplierBonusBlock> self(this);
        // The callback holds the marker weakly, so a value that arrives after its destruction is
        // dropped.
        owner->SpawnMultiplierValueOf(Id, [self](int value) {
            if (ScoreMultiplierBonusBlock* marker = self.Get()) marker->OnMultiplierValueChanged(value);
        });
    }
    UpdateUI(Multiplier(), false);
    GetGameObject().SetActive(true);
    if (engine::Animator* states = animator.Get()) states->SetTrigger(ActivateTrigger);
}

void ScoreMultiplierBonusBlock::UpdateUI(int multiplier, bool playAnim) {
    // The labels are left alone on this path, so the last number stays readable while the exit
    // plays.
    if (multiplier <= 0) {
        if (engine::Animator* states = animator.Get()) states->SetTrigger(DisappearTrigger);
        HideAfterDelay(disappearAnimTime);
        return;
    }
    shownText = std::to_string(multiplier);
    for (const engine::Weak<engine::Text>& text : txtsValue)
        if (engine::Text* label = text.Get()) label->SetText(shownText);
    GetGameObject().SetActive(true);
    if (playAnim)
        if (engine::Animator* states = animator.Get()) states->SetTrigger(ValueChangedTrigger);
}

void ScoreMultiplierBonusBlock::Clear() {
    const engine::Vector3 at = GetTransform().Position();
    // The HUD's small points effect, the same one a placement shows.
    GoalHooks::CallShowSmallPointScoreEffect(GetFinalBonusScore(), at.x, at.y);
    // The burst is a separate pooled object placed where the marker stands; without a pool manager
    // or a spawned effect the pickup goes on without it.
    if (PoolManager* pools = PoolManager::Instance()) {
        if (auto* effect = pools->Spawn<ScoreMultiplierBrokenEffect>("ScoreMultiplierBrokenEffect")) {
            effect->GetTransform().SetPosition(at);
            effect->Show();
        }
    }
    if (engine::Animator* states = animator.Get()) states->SetTrigger(ClearTrigger);
    HideAfterDelay(clearAnimTime);
    // Removal has to come after GetFinalBonusScore, which finds the value in the spawner by Id.
    if (const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner> owner = spawner.lock())
        owner->RemoveMultiplierValueOf(Id);
}

void ScoreMultiplierBonusBlock::HideAfterDelay(float delay) {
    // One hide at most is pending, so the latest delay counts.
    hideAfterDelayRoutine.Cancel();
    engine::Weak<ScoreMultiplierBonusBlock> self(this);
    hideAfterDelayRoutine = GetRuntime().GetScheduler().After(
        delay,
        [self] {
            if (ScoreMultiplierBonusBlock* marker = self.Get()) marker->GetGameObject().SetActive(false);
        },
        engine::TimeKind::Scaled, LifeToken());
}
