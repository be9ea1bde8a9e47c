/*
 * Maps a value to the anchors of a fill and a handle, and pointer positions on the track back to a
 * value. Value changes from setters and drags end in Set, which clamps, ignores an unchanged
 * value, moves the visuals and then notifies if asked. Positions are handled as a fraction along
 * one axis, flipped for the reversed directions.
 */
#include "engine/ui/Slider.h"

#include "engine/input/PointerEventData.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }
} // namespace

void Slider::SetDirection(Direction value) {
    direction = value;
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    Set(value, true);
    // Set returns early when the value survives the new range, yet its place on the track may
    // differ: 1 is the end of 0 to 1 but a quarter of 0 to 4.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool valueIn) {
    wholeNumbers = valueIn;
    Set(value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, and a range may run downwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float clamped = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Set(float newValue, bool notify) {
    float clamped = Clamp(newValue);
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    // Raised last, so listeners see the new value and visuals; setting the same value again from a
    // listener stops at the check above.
    if (notify) OnValueChanged.Invoke(value);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = NormalizedValue();
    if (GameObject* fill = FillRect.Get()) {
        Transform& t = fill->GetTransform();
        Vector2 min{0, 0}, max{1, 1};
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (Reversed())
            Put(min, axis, 1 - n);
        else
            Put(max, axis, n);
        t.SetAnchors(min, max);
    }
    if (GameObject* handle = HandleRect.Get()) {
        Transform& t = handle->GetTransform();
        Vector2 min{0, 0}, max{1, 1};
        float at = Reversed() ? 1 - n : n;
        Put(min, axis, at);
        Put(max, axis, at);
        t.SetAnchors(min, max);
    }
}

GameObject* Slider::ClickArea() const {
    // The handle's parent comes first because the handle's anchors are fractions of that rect, so
    // pointer and handle share one scale.
    if (GameObject* handle = HandleRect.Get(); handle && handle->Parent()) return handle->Parent();
    if (GameObject* fill = FillRect.Get(); fill && fill->Parent()) return fill->Parent();
    return nullptr;
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!MayDrag()) return;
    // Cleared on each accepted press, so an offset from an earlier grab does not shift a jump to
    // the pointer.
    grabOffset = {};
    GameObject* handle = HandleRect.Get();
    if (handle && handle->GetTransform().ContainsWorldPoint(eventData.WorldPosition)) {
        grabOffset = handle->GetTransform().InverseTransformPoint(eventData.WorldPosition);
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.UseDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag()) UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    GameObject* area = ClickArea();
    if (!area) return;
    const Transform& t = area->GetTransform();
    Rect rect = t.LocalRect();
    int axis = Axis();
    float length = axis == 0 ? rect.width : rect.height;
    if (length <= 0) return;
    // Subtracting the rect's corner makes the track start at 0: with x -50 and width 200, a local
    // point at 100 gives 150 / 200 = 0.75, or 0.25 when reversed.
    Vector2 local = t.InverseTransformPoint(eventData.WorldPosition) - Vector2{rect.x, rect.y} - grabOffset;
    float n = std::clamp(Get(local, axis) / length, 0.f, 1.f);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

} // namespace engine
