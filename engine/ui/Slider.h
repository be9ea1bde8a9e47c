#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;

// A value between MinValue and MaxValue set by dragging or pressing along its
// track. The fill rect is stretched by its anchors from the start of the track
// to the value, and the handle rect's anchors sit at the value; both are laid
// out in their parents (the fill area and the handle slide area). Pressing on
// the handle keeps the grab point under the pointer; pressing elsewhere jumps
// there. Drags start at once, without the event system's drag threshold.
class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> OnValueChanged;
    Weak<GameObject> FillRect;
    Weak<GameObject> HandleRect;

    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Places the fill and handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Set(float newValue, bool notify);
    float Clamp(float v) const;
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag() const { return IsInteractable(); }
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    GameObject* ClickArea() const;

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Vector2 grabOffset;
};

} // namespace engine
