/*
 * Turns block placements into a bomb's countdown. Active arms the bomb, and each successful
 * placement heard on the bus takes one turn, calls onTick and then either plays the countdown
 * animation or calls Explode. The main label changes only when that animation fires its event,
 * which also fades the effect label and schedules the return to idle. isActivated gates
 * placements, animation events and Explode, so a disarmed bomb ignores all three. Two handles hold
 * the pending steps: timeLeftEffectRoutine for the return to idle and explodeHandle for the end of
 * the explosion.
 */
#include "play/cells/TimeBombBlock.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/core/Broadcaster.h"
#include "play/shapes/BlockShapePlacedData.h"

#include <algorithm>

namespace {

constexpr const char* FinishPlacing = "ON_FINISH_PLACING_BLOCK";

void SetAlpha(engine::Text& text, float alpha) {
    engine::Color colour = text.GetColor();
    colour.a = alpha;
    text.SetColor(colour);
}

} // namespace

void TimeBombBlock::ReadDurations() {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        explodeDuration = skeleton->GetAnimationLength(ExplodeAnimationKey);
        countDownDuration = skeleton->GetAnimationLength(CountDownAnimationKey);
    }
}

void TimeBombBlock::Awake() {
    if (explodeDuration <= 0 && countDownDuration <= 0) ReadDurations();
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        engine::Weak<TimeBombBlock> self(this);
        // The returned id is kept so that OnDestroy can take this listener off the skeleton again.
        animationListener = skeleton->EventFired.Add([self](const engine::TrackEntry& entry, const std::string& name) {
            if (TimeBombBlock* bomb = self.Get()) bomb->OnAnimationEvent(entry.TrackTime(), name);
        });
    }
}

void TimeBombBlock::OnEnable() {
    // The flag makes repeated calls harmless, which matters because Active may call this by hand
    // besides the engine's own call.
    if (subscribed) return;
    if (Broadcaster* bus = Broadcaster::Instance()) {
        bus->AddSubscriber(this);
        subscribed = true;
    }
}

void TimeBombBlock::OnDisable() {
    if (!subscribed) return;
    // Reset even when the bus is already gone, so the next OnEnable subscribes afresh.
    subscribed = false;
    if (Broadcaster* bus = Broadcaster::Instance()) bus->RemoveSubscriber(this);
}

void TimeBombBlock::OnDestroy() {
    timeLeftEffectRoutine.Cancel();
    explodeHandle.Cancel();
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->EventFired.Remove(animationListener);
}

std::vector<std::string> TimeBombBlock::GetSubscribeEvents() { return {FinishPlacing}; }

void TimeBombBlock::SetNumber(int value) {
    if (engine::Text* text = txtTimeLeft.Get()) text->SetText(std::to_string(value));
}

void TimeBombBlock::Active(int time, std::function<void()> tick, std::function<void()> explode) {
    // An explosion still playing from the previous arming would otherwise hide the bomb and run
    // its handler after the new start.
    timeLeftEffectRoutine.Cancel();
    explodeHandle.Cancel();
    onTick = std::move(tick);
    onExplode = std::move(explode);
    timeLeft = time;
    isActivated = true;
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, IdleAnimationKey, true);
    SetNumber(timeLeft);
    if (engine::Text* text = txtTimeLeft.Get()) text->GetGameObject().SetActive(true);
    if (engine::Text* effect = txtTimeLeftEffect.Get()) effect->GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    // The bus may have come up after the view was first shown.
    if (!subscribed && GetGameObject().ActiveInHierarchy()) OnEnable();
}

void TimeBombBlock::SetTime(int time) {
    timeLeft = time;
    SetNumber(timeLeft);
    // No turns left is an exploded bomb (a saved game): it stays put with 0 until a revive re-arms it.
    if (timeLeft <= 0 && isActivated) {
        // This just disarms: onExplode isn't called, and later placements no longer count.
        isActivated = false;
        timeLeftEffectRoutine.Cancel();
        if (engine::Text* effect = txtTimeLeftEffect.Get()) effect->GetGameObject().SetActive(false);
    }
}

void TimeBombBlock::Hide() {
    timeLeftEffectRoutine.Cancel();
    explodeHandle.Cancel();
    GetGameObject().SetActive(false);
}

void TimeBombBlock::Clear() {
    isActivated = false;
    Hide();
}

void TimeBombBlock::Explode() {
    if (!isActivated) return;
    // Cleared before the burst starts, so a second call does nothing and placements made meanwhile
    // take no turns.
    isActivated = false;
    timeLeftEffectRoutine.Cancel();
    if (engine::Text* text = txtTimeLeft.Get()) text->GetGameObject().SetActive(false);
    if (engine::Text* effect = txtTimeLeftEffect.Get()) effect->GetGameObject().SetActive(false);
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->SetAnimation(0, ExplodeAnimationKey, false);
    engine::Weak<TimeBombBlock> self(this);
    explodeHandle = GetRuntime().GetScheduler().After(
        explodeDuration,
        [self] {
            TimeBombBlock* bomb = self.Get();
            if (bomb == nullptr) return;
            // Hiding comes before the handler because the handler may call Active, which shows the
            // bomb; the other order would hide a bomb that was just armed again.
            bomb->Hide();
            // A copy: the handler may re-arm this very bomb.
            if (const std::function<void()> explode = bomb->onExplode) explode();
        },
        engine::TimeKind::Scaled, LifeToken());
}

void TimeBombBlock::OnEvent(const std::string& eventId, const std::any& data) {
    if (eventId != FinishPlacing || !isActivated) return;
    // The pointer form of any_cast gives null for another payload type instead of throwing. A
    // shape that was not placed costs no turn.
    const auto* placed = std::any_cast<BlockShapePlacedData>(&data);
    if (placed == nullptr || !placed->IsPlaced) return;
    --timeLeft;
    // The tick also runs on the last turn: with timeLeft at 1 it drops to 0, the handler runs, and
    // then Explode is called. The copy lets the handler replace onTick while it is running.
    if (const std::function<void()> tick = onTick) tick();
    if (timeLeft <= 0) {
        Explode();
        return;
    }
    // The return to idle still pending from the previous turn would cut the new countdown
    // animation short.
    timeLeftEffectRoutine.Cancel();
    if (engine::Text* effect = txtTimeLeftEffect.Get()) {
        engine::Tweens::KillTweensOf(*effect);
        SetAlpha(*effect, 0.75f);
        // The effect label takes the new number now, while the main label keeps the old one until
        // OnAnimationEvent calls SetNumber.
        effect->SetText(std::to_string(timeLeft));
    }
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->SetAnimation(0, CountDownAnimationKey, false);
}

void TimeBombBlock::OnAnimationEvent(float eventTime, const std::string& name) {
    if (name != CountDownEventName || !isActivated) return;
    // An eventTime of 0.25 with a countDownDuration of 0.6 gives a fade of 0.75 * 0.6 = 0.45
    // seconds. An eventTime above 1 would make it negative, hence the clamp to 0.
    const float fade = std::max(0.f, (1 - eventTime) * countDownDuration);
    if (engine::Text* effect = txtTimeLeftEffect.Get()) {
        effect->GetGameObject().SetActive(true);
        // A fade still running on this label would compete with the new one over its alpha.
        engine::Tweens::KillTweensOf(*effect);
        engine::Tweens::Fade(*effect, 0, fade);
    }
    SetNumber(timeLeft);
    engine::Weak<TimeBombBlock> self(this);
    // Uses the same delay as the fade, so the label is switched off as it reaches zero alpha and
    // the idle loop takes over then.
    timeLeftEffectRoutine = GetRuntime().GetScheduler().After(
        fade,
        [self] {
            TimeBombBlock* bomb = self.Get();
            if (bomb == nullptr) return;
            if (engine::Text* effect = bomb->txtTimeLeftEffect.Get()) effect->GetGameObject().SetActive(false);
            if (engine::SkeletonAnimation* skeleton = bomb->skeletonAnimation.Get())
                skeleton->SetAnimation(0, IdleAnimationKey, true);
        },
        engine::TimeKind::Scaled, LifeToken());
}
