#pragma once

#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/ui/ColorBlock.h"

namespace engine {

class Image;

// The shared part of the interactive widgets: whether they react, and how they
// show being pressed or disabled. Pressed means a press began on it and the
// pointer is still over it; it shows at once, and fades back on release.
//
// The tint multiplies the target image's colour. The colour is read when the
// tint is first applied and again whenever someone else has changed it, so
// code that recolours the image keeps its colour under the tint.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, Scale, ColorTintAndScale };
    enum class SelectionState { Normal, Pressed, Disabled };

    // The image to tint; its own object's image when left empty.
    Weak<Image> TargetGraphic;
    Transition TransitionMode = Transition::ColorTint;
    ColorBlock Colors;
    // The object's scale while pressed, relative to its scale at rest.
    float PressedScale = 0.95f;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Own flag, canvas groups above it, and being active and enabled.
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    bool IsPressed() const { return pointerDown && pointerInside; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows the current state; `instant` skips the fade.
    void Refresh(bool instant);

private:
    void ApplyTint(Color tint);
    void ApplyScale(float factor);
    Color TintFor(SelectionState state) const;

    bool interactable = true;
    bool pointerDown = false;
    bool pointerInside = false;

    Color tintFrom{1, 1, 1, 1};
    Color tintTo{1, 1, 1, 1};
    Color tintShown{1, 1, 1, 1};
    float tintElapsed = 0;
    bool tintApplied = false;
    Color baseColor{1, 1, 1, 1};
    Color appliedColor{1, 1, 1, 1};

    float scaleFrom = 1;
    float scaleTo = 1;
    float scaleShown = 1;
    float scaleElapsed = 0;
    Vector3 restScale{1, 1, 1};
    Vector3 appliedScale{1, 1, 1};
};

} // namespace engine
