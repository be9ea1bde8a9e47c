/*
 * Drives a popup through its four states. Open and Close run the derived class's hook, start a
 * transition and then raise their event. The transition either completes at once or runs as a fade
 * routine, and both ways end in CompleteTransition, which sets the final state and switches a
 * closed popup's node off. The delayed close button is a second routine, started by Open and
 * stopped by Close. A handle is cleared before its node is switched off, because OnDisable takes a
 * valid one for an interrupted fade.
 */
#include "offers/package/UI/OfferPopupBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Pemrak::ExternalOffers::UI {

void OfferPopupBase::Bind(const std::string& boundSource, const std::string& boundEventId) {
    source = boundSource;
    eventId = boundEventId;
}

void OfferPopupBase::Open() {
    if (state == OfferPopupState::Opening || state == OfferPopupState::Opened) return;
    GetGameObject().SetActive(true);
    // The small starting scale is set only from Closed; a popup reopened while closing grows on
    // from its current size, without a jump.
    if (engine::GameObject* panel = _panel.Get(); _scaleAnimation && panel != nullptr && state == OfferPopupState::Closed)
        panel->GetTransform().SetLocalScale({ScaleFrom, ScaleFrom, ScaleFrom});
    OnOpen();
    StartCloseButtonReveal();
    StartTransition(true);
    // Raised when the transition has been started, so during a fade listeners still see the state
    // Opening.
    Opened.Invoke(*this);
}

void OfferPopupBase::Close(bool instant) {
    if (state == OfferPopupState::Closed || state == OfferPopupState::Closing) return;
    OnClose();
    StopCloseButtonReveal();
    if (instant) {
        if (_transition.IsValid()) StopRoutine(_transition);
        // Cleared before SetActive(false) below, so that OnDisable finds no fade to finish.
        _transition = {};
        ApplyLook(false);
        state = OfferPopupState::Closed;
        GetGameObject().SetActive(false);
    } else {
        StartTransition(false);
    }
    Closed.Invoke(*this);
}

void OfferPopupBase::ApplyLook(bool visible) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->Alpha = visible ? 1.f : 0.f;
        group->Interactable = visible;
        group->BlocksRaycasts = visible;
        if (engine::GameObject* panel = _panel.Get(); _scaleAnimation && panel != nullptr) {
            const float scale = visible ? 1.f : ScaleFrom;
            panel->GetTransform().SetLocalScale({scale, scale, scale});
        }
    }
}

void OfferPopupBase::StartTransition(bool visible) {
    // The two directions never run together: a fade under way is stopped and the new one starts
    // from the look it left.
    if (_transition.IsValid()) StopRoutine(_transition);
    _transition = {};
    state = visible ? OfferPopupState::Opening : OfferPopupState::Closing;
    transitionVisible = visible;
    engine::CanvasGroup* group = _canvasGroup.Get();
    // No fade is possible without a canvas group, a positive duration or an active component to
    // run the routine, so the change completes in this call.
    if (group == nullptr || _animationDuration <= 0 || !IsActiveAndEnabled()) {
        CompleteTransition(visible);
        return;
    }
    // Input switches at the start of the fade: a closing popup takes no more clicks while it is
    // still visible.
    group->Interactable = visible;
    group->BlocksRaycasts = visible;
    _transition = StartRoutine(Fade(visible));
}

engine::Routine OfferPopupBase::Fade(bool visible) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    const float startAlpha = group != nullptr ? group->Alpha : 0.f;
    const float targetAlpha = visible ? 1.f : 0.f;
    engine::GameObject* panel = _panel.Get();
    const float startScale = panel != nullptr ? panel->GetTransform().LocalScale().x : 1.f;
    const float targetScale = visible ? 1.f : ScaleFrom;
    float t = 0;
    while (t < _animationDuration) {
        const float fraction = std::clamp(t / _animationDuration, 0.f, 1.f);
        // Group and panel are fetched anew on each pass, since either may be destroyed between
        // frames.
        if (engine::CanvasGroup* g = _canvasGroup.Get()) g->Alpha = startAlpha + fraction * (targetAlpha - startAlpha);
        if (engine::GameObject* p = _panel.Get(); _scaleAnimation && p != nullptr) {
            const float scale = startScale + fraction * (targetScale - startScale);
            p->GetTransform().SetLocalScale({scale, scale, scale});
        }
        co_await engine::NextFrame();
        t += GetRuntime().Time().UnscaledDeltaTime();
    }
    // The loop ends without drawing fraction 1, so the exact end values are set here.
    CompleteTransition(visible);
}

void OfferPopupBase::CompleteTransition(bool visible) {
    _transition = {};
    ApplyLook(visible);
    state = visible ? OfferPopupState::Opened : OfferPopupState::Closed;
    if (!visible) GetGameObject().SetActive(false);
}

void OfferPopupBase::StartCloseButtonReveal() {
    // Drops an earlier countdown, so that two can't run at once.
    StopCloseButtonReveal();
    if (_closeButtonDelay <= 0 || !IsActiveAndEnabled()) {
        SetCloseButtonShown(true);
        return;
    }
    SetCloseButtonShown(false);
    _closeButtonReveal = StartRoutine(RevealCloseButton(_closeButtonDelay));
}

void OfferPopupBase::StopCloseButtonReveal() {
    if (_closeButtonReveal.IsValid()) StopRoutine(_closeButtonReveal);
    _closeButtonReveal = {};
}

engine::Routine OfferPopupBase::RevealCloseButton(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    // The routine is about to end, so its handle is cleared and a later stop has nothing to act
    // on.
    _closeButtonReveal = {};
    SetCloseButtonShown(true);
}

void OfferPopupBase::OnDisable() {
    // Routines stop with the node; a fade that was under way ends where it was heading.
    _closeButtonReveal = {};
    if (!_transition.IsValid()) return;
    _transition = {};
    ApplyLook(transitionVisible);
    state = transitionVisible ? OfferPopupState::Opened : OfferPopupState::Closed;
}

} // namespace Pemrak::ExternalOffers::UI
