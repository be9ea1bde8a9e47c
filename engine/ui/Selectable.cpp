/*
 * Turns pointer events and interactable state into a tint on an image and a scale on the object.
 * Refresh works out the targets for the current state and restarts a fade only when a target
 * differs; Update calls it first, then moves the shown values towards those targets. ApplyTint and
 * ApplyScale write the result and remember what they wrote, so a value set by other code in
 * between is taken as the new base.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

namespace {
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
using Transition = Selectable::Transition;
bool Tints(Transition t) { return t == Transition::ColorTint || t == Transition::ColorTintAndScale; }
bool Scales(Transition t) { return t == Transition::Scale || t == Transition::ColorTintAndScale; }
} // namespace

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    if (IsActiveAndEnabled()) Refresh(false);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetGameObject());
}

Selectable::SelectionState Selectable::CurrentState() const {
    // Disabled wins over a held press; the pointer flags are kept, so a widget enabled again under
    // a held pointer shows as pressed.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown = true;
    // The press shows in the frame the finger lands: a quick tap is over before a fade would get far.
    Refresh(CurrentState() == SelectionState::Pressed);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown = false;
    Refresh(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    Refresh(CurrentState() == SelectionState::Pressed);
}

void Selectable::OnPointerExit(PointerEventData&) {
    // pointerDown stays set, so sliding back over the widget before release presses it again.
    pointerInside = false;
    Refresh(false);
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
    // Back to rest, so a widget switched off mid-press does not stay dimmed or shrunk.
    pointerDown = pointerInside = false;
    // Set directly, because Refresh could choose the disabled tint for an inactive widget.
    tintFrom = tintTo = tintShown = Color::White();
    scaleFrom = scaleTo = scaleShown = 1;
    ApplyTint(tintShown);
    ApplyScale(scaleShown);
}

void Selectable::Update() {
    Refresh(false); // canvas groups above may have changed
    float duration = Colors.FadeDuration;
    bool tintMoving = !(tintShown == tintTo), scaleMoving = scaleShown != scaleTo;
    if (!tintMoving && !scaleMoving) return;
    float dt = GetRuntime().Time().UnscaledDeltaTime();
    // Both clocks run even if one fade has ended; Refresh zeroes a clock when its target changes.
    tintElapsed += dt;
    scaleElapsed += dt;
    float tintT = duration <= 0 ? 1 : std::min(1.f, tintElapsed / duration);
    float scaleT = duration <= 0 ? 1 : std::min(1.f, scaleElapsed / duration);
    if (tintMoving) {
        // The last step assigns the target itself: a rounding error from Lerp would leave
        // tintShown unequal to tintTo and the fade would never end.
        tintShown = tintT >= 1 ? tintTo : Lerp(tintFrom, tintTo, tintT);
        ApplyTint(tintShown);
    }
    if (scaleMoving) {
        scaleShown = scaleT >= 1 ? scaleTo : scaleFrom + (scaleTo - scaleFrom) * scaleT;
        ApplyScale(scaleShown);
    }
}

Color Selectable::TintFor(SelectionState state) const {
    switch (state) {
    case SelectionState::Pressed: return Colors.Pressed;
    case SelectionState::Disabled: return Colors.Disabled;
    default: return Colors.Normal;
    }
}

void Selectable::Refresh(bool instant) {
    SelectionState state = CurrentState();
    Color tint = Tints(TransitionMode) ? TintFor(state) : Color::White();
    float scale = Scales(TransitionMode) && state == SelectionState::Pressed ? PressedScale : 1.f;
    if (!(tint == tintTo)) {
        // Fades start from what is shown, so an interrupted one does not jump: released at 0.975
        // on the way to 0.95, the scale grows back from 0.975.
        tintFrom = tintShown;
        tintTo = tint;
        tintElapsed = 0;
    }
    if (scale != scaleTo) {
        scaleFrom = scaleShown;
        scaleTo = scale;
        scaleElapsed = 0;
    }
    if (instant || Colors.FadeDuration <= 0) {
        bool tintChanged = !(tintShown == tintTo), scaleChanged = scaleShown != scaleTo;
        tintShown = tintTo;
        scaleShown = scaleTo;
        // An instant refresh writes even without a change, which lets OnEnable pick up the image's
        // current colour.
        if (tintChanged || instant) ApplyTint(tintShown);
        if (scaleChanged || instant) ApplyScale(scaleShown);
    }
}

void Selectable::ApplyTint(Color tint) {
    Image* image = TargetGraphic.Get();
    if (!image) {
        // Looked up when first needed, so the image may be added after the widget.
        image = GetGameObject().GetComponent<Image>();
        if (!image) return;
        TargetGraphic = Weak<Image>(image);
    }
    // Leave images alone until there is something to show.
    if (!tintApplied && tint == Color::White()) return;
    Color current = image->GetColor();
    // A colour other than the one last written came from elsewhere and becomes the base. Otherwise
    // the base stays, or tints would compound: 0.5 under a tint of 0.8 shows 0.4, and the next
    // pass would give 0.32.
    if (!tintApplied || !(current == appliedColor)) baseColor = current;
    appliedColor = baseColor * tint;
    image->SetColor(appliedColor);
    tintApplied = true;
}

void Selectable::ApplyScale(float factor) {
    Transform& transform = GetTransform();
    Vector3 current = transform.LocalScale();
    if (factor == 1 && current == appliedScale && current == restScale) return;
    // Same rule as for the tint: an object found at scale 2 gets rest scale 2 and shows 1.9 at
    // factor 0.95. Depth is left unscaled.
    if (!(current == appliedScale)) restScale = current;
    appliedScale = {restScale.x * factor, restScale.y * factor, restScale.z};
    transform.SetLocalScale(appliedScale);
}

} // namespace engine
