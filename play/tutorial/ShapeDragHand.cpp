/*
 * Plays the looping drag hint while its object is enabled. Enabling builds a new sequence from the
 * two positions, so they must be set beforehand; disabling ends it.
 */
#include "play/tutorial/ShapeDragHand.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Corvend::Tutorial {

void ShapeDragHand::OnEnable() {
    engine::GameObject& hand = GetGameObject();
    engine::CanvasGroup* group = hand.GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = &hand.AddComponent<engine::CanvasGroup>();
    // The hand lies over the shape it points at and must not catch the touch meant for it.
    group->BlocksRaycasts = false;
    // The sequence keeps the callback, so it holds weak handles and does nothing once the hand is
    // gone.
    engine::Weak<engine::CanvasGroup> fade(group);
    engine::Weak<ShapeDragHand> self(this);
    auto restart = [self, fade] {
        ShapeDragHand* me = self.Get();
        if (me == nullptr) return;
        me->GetTransform().SetAnchoredPosition(me->from);
        me->GetTransform().SetLocalScale({1, 1, 1});
        if (engine::CanvasGroup* g = fade.Get()) g->Alpha = 1;
    };
    // Puts the hand in its starting state at once, without waiting for the sequence's first
    // callback.
    restart();
    engine::Tweens::CreateSequence(hand)
        .AppendCallback(restart)
        .Append(engine::Tweens::Scale(hand, 0.8f, PressSeconds))
        .Append(engine::Tweens::AnchoredMove(hand, to, SlideSeconds).SetEase(engine::Ease::InOutQuad))
        .Append(engine::Tweens::Scale(hand, 1.0f, PressSeconds))
        .Append(engine::Tweens::Fade(*group, 0, FadeSeconds))
        .AppendInterval(PressSeconds)
        .SetLoops(-1);
}

// The sequence loops without end and has to be stopped explicitly.
void ShapeDragHand::OnDisable() { engine::Tweens::KillTweensOf(GetGameObject()); }

} // namespace Corvend::Tutorial
