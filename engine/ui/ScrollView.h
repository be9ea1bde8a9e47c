#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/IRaycastFilter.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Moves a content rect inside a viewport rect by dragging and the mouse wheel.
// The content must be a child of the viewport (the scroll view's own object
// when Viewport is empty); it is moved by its anchored position.
//
// At the edges, Clamped stops the content, Elastic lets it be pulled past and
// springs it back (over Elasticity seconds), Unrestricted does neither. After a
// drag the content keeps its speed and slows by DecelerationRate (the share of
// speed left after a second). Normalised positions run from 0 (left, bottom)
// to 1 (right, top). Everything runs on unscaled time, in LateUpdate, after the
// frame's pointer events. Hits on the content outside the viewport are refused.
class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IRaycastFilter {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Weak<GameObject> Content;
    Weak<GameObject> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    // Units moved per step of the wheel.
    float ScrollSensitivity = 50;
    // Raised with the normalised position whenever the content or the bounds moved.
    Event<Vector2> OnValueChanged;

    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

    // The viewport's rect and the content's bounds, both in the viewport's space.
    Rect ViewBounds();
    Rect ContentBounds();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    bool IsRaycastLocationValid(const GameObject& target, Vector2 worldPoint) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    GameObject* ViewObject() const;
    bool UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    float NormalizedOn(int axis);
    void UpdatePrevData();

    Rect viewBounds;
    Rect contentBounds;
    Vector2 velocity;
    bool dragging = false;
    bool scrolling = false;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    Vector2 prevPosition;
    Rect prevViewBounds;
    Rect prevContentBounds;
};

} // namespace engine
