/*
 * Runs a toast as a chain of tweens. Show starts the fade-in and the slide together with the same
 * length, the end of the slide calls HideAfterDelay, and the end of its delayed fade-out calls
 * Hide. With the default times that is 0.25 + 0.5 + 0.25, one second in all.
 */
#include "shell/popups/UIToastMessage.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/ui/UIExtentions.h"

void UIToastMessage::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    auto own = std::dynamic_pointer_cast<Data>(data);
    if (!own) return;
    float appear = own->ShowDuration > 0 ? own->ShowDuration : _showDuration;
    float delay = own->HideDelay > 0 ? own->HideDelay : _hideDelay;

    if (engine::Text* text = _txtMessage.Get()) text->SetText(own->Message);
    UIExtentions::Activate(GetGameObject());
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        // Cancels an earlier toast's pending fade-out without closing this one.
        engine::Tweens::KillTweensOf(*group);
        group->Alpha = 0;
        engine::Tweens::Fade(*group, 1, appear);
    }
    // The panel and the canvas group belong to the toast's object, so their tweens die with it.
    if (engine::GameObject* panel = _pnlMessage.Get()) {
        engine::Tweens::KillTweensOf(*panel);
        if (engine::GameObject* start = _startPos.Get())
            panel->GetTransform().SetPosition(start->GetTransform().Position());
        // Without an end marker the target is where the panel already is, so it stays in place
        // while the tween still times the toast.
        engine::Vector3 end = _endPos ? _endPos->GetTransform().Position() : panel->GetTransform().Position();
        engine::Weak<UIToastMessage> self(this);
        engine::Tweens::Move(*panel, end, appear)
            .SetEase(_easeType)
            .OnComplete([self, delay] {
                if (UIToastMessage* toast = self.Get()) toast->HideAfterDelay(delay);
            });
    } else {
        HideAfterDelay(delay);
    }
    // Runs as the toast starts to appear, not when it has closed.
    if (onCompleted) onCompleted();
}

void UIToastMessage::HideAfterDelay(float delay) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    // With nothing to fade, the toast closes here without waiting for the delay.
    if (group == nullptr) {
        Hide();
        return;
    }
    // Stops what may be left of the fade-in, so two tweens never drive the same alpha.
    engine::Tweens::KillTweensOf(*group);
    engine::Weak<UIToastMessage> self(this);
    engine::Tweens::Fade(*group, 0, _hideDuration).SetDelay(delay).OnComplete([self] {
        if (UIToastMessage* toast = self.Get()) toast->Hide();
    });
}

void UIToastMessage::Hide() {
    if (IsOpen()) GetGameObject().SetActive(false);
}
