/*
 * Moves a content object behind a view by drag, wheel, glide and spring. Input handlers set the
 * content's position at once, and LateUpdate does what takes time: it springs content back to an
 * edge, lets it glide on and reports changes. Both rects are kept in the view's own space and are
 * stale once something moves, so methods call UpdateBounds before using them. Velocity is measured
 * during a drag and spent after it.
 */
#include "engine/ui/ScrollView.h"

#include "engine/input/PointerEventData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// In view units; smaller gaps at an edge count as none.
constexpr float EdgeTolerance = 1e-3f;

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Extent(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far content pulled past an edge by `overStretching` is drawn: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.f : 1.f;
    // The result approaches the view's size without reaching it. In a view of 100, a pull of 100
    // is drawn as about 35 and one of 200 as about 52.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` (the usual smooth-damp approximation).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). With a smooth time of 0.1 and dt of 0.02, x is 0.4 and decay 0.67;
    // content at rest 50 from its target is then about 46.9 away after the step.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has reached or passed the target from either side. The content stops
    // there instead of swinging back; dt must not be zero.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = (output - target) / dt;
    }
    return output;
}

} // namespace

GameObject* ScrollView::ViewObject() const {
    GameObject* view = Viewport.Get();
    return view ? view : &GetGameObject();
}

bool ScrollView::IsRaycastLocationValid(const GameObject& target, Vector2 worldPoint) const {
    GameObject* view = ViewObject();
    // Objects outside the view are not clipped by it. Those inside can be hit only where the
    // view's rect is, so content scrolled out of sight takes no clicks.
    if (!target.IsChildOf(*view)) return true;
    return view->GetTransform().ContainsWorldPoint(worldPoint);
}

bool ScrollView::UpdateBounds() {
    GameObject* view = ViewObject();
    GameObject* content = Content.Get();
    const Transform& viewTransform = view->GetTransform();
    viewBounds = viewTransform.LocalRect();
    if (!content) {
        // Without content both rects are equal, so nothing is hidden and no edge shows a gap.
        contentBounds = viewBounds;
        return false;
    }
    Vector2 corners[4];
    content->GetTransform().WorldCorners(corners);
    // Corners go through world space because content needn't be a direct child of the view. Taking
    // the extremes of the four gives an upright box even for rotated content.
    Matrix2D toView = viewTransform.WorldMatrix().Inverse();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (Vector2 corner : corners) {
        Vector2 p = toView.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view, aligned by its pivot.
    Vector2 size = hi - lo, centre = (lo + hi) / 2;
    Vector2 pivot = content->GetTransform().Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Extent(viewBounds, axis) - At(size, axis);
        if (excess > 0) {
            // In a view from 0 to 100, content from 0 to 40 with pivot 0 has an excess of 60. Its
            // centre moves from 20 to 50, so the widened box covers 0 to 100 and the content rests
            // at the left.
            At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = Extent(viewBounds, axis);
        }
    }
    contentBounds = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    return true;
}

// Gives the correction that closes the gap left if the content moved by delta. With a view of 0 to
// 100 and content of 0 to 300, a delta of 20 gives -20. UpdateBounds makes content at least as
// large as the view, so a gap opens at one edge of an axis, not both.
Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (Movement == MovementType::Unrestricted) return offset;
    if (Horizontal) {
        float lo = contentBounds.x + delta.x, hi = contentBounds.XMax() + delta.x;
        if (lo > viewBounds.x)
            offset.x = viewBounds.x - lo;
        else if (hi < viewBounds.XMax())
            offset.x = viewBounds.XMax() - hi;
    }
    if (Vertical) {
        float lo = contentBounds.y + delta.y, hi = contentBounds.YMax() + delta.y;
        if (hi < viewBounds.YMax())
            offset.y = viewBounds.YMax() - hi;
        else if (lo > viewBounds.y)
            offset.y = viewBounds.y - lo;
    }
    // Bounds come through world matrices; a rounding error is not an edge to spring back from.
    if (std::fabs(offset.x) < EdgeTolerance) offset.x = 0;
    if (std::fabs(offset.y) < EdgeTolerance) offset.y = 0;
    return offset;
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    GameObject* content = Content.Get();
    if (!content) return;
    Transform& t = content->GetTransform();
    Vector2 current = t.AnchoredPosition();
    // A locked axis keeps its present position, whatever the caller asks for.
    if (!Horizontal) position.x = current.x;
    if (!Vertical) position.y = current.y;
    if (position == current) return;
    t.SetAnchoredPosition(position);
    // The kept rects must follow the move, as callers go on to use them.
    UpdateBounds();
}

Rect ScrollView::ViewBounds() {
    UpdateBounds();
    return viewBounds;
}

Rect ScrollView::ContentBounds() {
    UpdateBounds();
    return contentBounds;
}

float ScrollView::NormalizedOn(int axis) {
    UpdateBounds();
    float hidden = Extent(contentBounds, axis) - Extent(viewBounds, axis);
    // Nothing to scroll, and no division by a hidden length near zero.
    if (hidden <= 0.0001f) return Min(viewBounds, axis) > Min(contentBounds, axis) ? 1.f : 0.f;
    // 0 shows the left or bottom end, 1 the right or top. A view of 0 to 100 over content of -150
    // to 150 hides 200 and gives 150 / 200 = 0.75.
    return (Min(viewBounds, axis) - Min(contentBounds, axis)) / hidden;
}

float ScrollView::HorizontalNormalizedPosition() { return NormalizedOn(0); }
float ScrollView::VerticalNormalizedPosition() { return NormalizedOn(1); }
Vector2 ScrollView::NormalizedPosition() { return {NormalizedOn(0), NormalizedOn(1)}; }

void ScrollView::SetNormalizedPosition(Vector2 value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

// The inverse of NormalizedOn. The value isn't clamped, and the move bypasses
// SetContentAnchoredPosition, so it also works on an axis locked for the user.
void ScrollView::SetNormalized(float value, int axis) {
    GameObject* content = Content.Get();
    if (!content || !UpdateBounds()) return;
    float hidden = Extent(contentBounds, axis) - Extent(viewBounds, axis);
    float wantedMin = Min(viewBounds, axis) - value * hidden;
    Transform& t = content->GetTransform();
    Vector2 position = t.AnchoredPosition();
    float moved = At(position, axis) + wantedMin - Min(contentBounds, axis);
    if (std::fabs(At(position, axis) - moved) > 0.01f) {
        At(position, axis) = moved;
        t.SetAnchoredPosition(position);
        // A glide still under way would carry the content off the place just set.
        At(velocity, axis) = 0;
        UpdateBounds();
    }
}

// Pressing down stops a glide before it is known whether a drag follows.
void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    GameObject* content = Content.Get();
    if (!content) return;
    UpdateBounds();
    // Measured in the view's space, which stays put while the content moves under the pointer.
    pointerStartLocal = ViewObject()->GetTransform().InverseTransformPoint(eventData.WorldPosition);
    contentStartPosition = content->GetTransform().AnchoredPosition();
    dragging = true;
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    GameObject* content = Content.Get();
    if (!dragging || !content) return;
    UpdateBounds();
    Vector2 local = ViewObject()->GetTransform().InverseTransformPoint(eventData.WorldPosition);
    // Counted from the start of the drag and not from the last event, so the content returns with
    // the pointer after a pull past an edge and rounding doesn't add up.
    Vector2 position = contentStartPosition + (local - pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->GetTransform().AnchoredPosition());
    position = position + offset;
    if (Movement == MovementType::Elastic) {
        // The offset has put the content on the edge; this gives back the damped part of the pull.
        // Clamped movement skips it and stays on the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollView::OnScroll(PointerEventData& eventData) {
    GameObject* content = Content.Get();
    if (!content) return;
    UpdateBounds();
    // The wheel turned away from the user shows what is above, so the content goes down.
    Vector2 delta{eventData.ScrollDelta.x, -eventData.ScrollDelta.y};
    if (Vertical && !Horizontal) {
        // A view that scrolls one way takes the stronger of the two wheel directions, so a plain
        // vertical wheel also moves a horizontal list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (Horizontal && !Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Makes the spring three times slower in the next LateUpdate, which clears the flag again.
    scrolling = true;
    Vector2 current = content->GetTransform().AnchoredPosition();
    Vector2 position = current + delta * ScrollSensitivity;
    if (Movement == MovementType::Clamped) position = position + CalculateOffset(position - current);
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEnable() {
    // Records the present state as already seen, so enabling alone doesn't count as a change.
    UpdateBounds();
    UpdatePrevData();
}

void ScrollView::OnDisable() {
    dragging = scrolling = false;
    velocity = {};
}

void ScrollView::UpdatePrevData() {
    GameObject* content = Content.Get();
    prevPosition = content ? content->GetTransform().AnchoredPosition() : Vector2{};
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
}

void ScrollView::LateUpdate() {
    GameObject* content = Content.Get();
    if (!content) return;
    UpdateBounds();
    float dt = GetRuntime().Time().UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    Transform& t = content->GetTransform();
    if (dt > 0) {
        // While dragging, the pointer alone places the content, even past an edge.
        if (!dragging && (!(offset == Vector2::Zero()) || !(velocity == Vector2::Zero()))) {
            Vector2 position = t.AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (Movement == MovementType::Elastic && At(offset, axis) != 0) {
                    float speed = At(velocity, axis);
                    float smoothTime = scrolling ? Elasticity * 3 : Elasticity;
                    float from = At(t.AnchoredPosition(), axis);
                    float target = from + At(offset, axis);
                    At(position, axis) = SmoothDamp(from, target, speed, smoothTime, dt);
                    if (std::fabs(speed) < 1) {
                        speed = 0;
                        // Without speed the spring only creeps; the last unit is snapped so it ends on the edge.
                        if (std::fabs(target - At(position, axis)) < 1) At(position, axis) = target;
                    }
                    At(velocity, axis) = speed;
                } else if (Inertia) {
                    // The rate is the share of speed left after one second, whatever the frame
                    // rate: with 0.25, half the speed is left after half a second.
                    At(velocity, axis) *= std::pow(DecelerationRate, dt);
                    if (std::fabs(At(velocity, axis)) < 1) At(velocity, axis) = 0;
                    At(position, axis) += At(velocity, axis) * dt;
                } else {
                    At(velocity, axis) = 0;
                }
            }
            if (Movement == MovementType::Clamped) {
                // The offset from the start of the frame is out of date here, so the edge is
                // checked again for the position the glide has reached.
                Vector2 clamp = CalculateOffset(position - t.AnchoredPosition());
                position = position + clamp;
                // Stopped by an edge: the speed into it is spent.
                if (clamp.x != 0) velocity.x = 0;
                if (clamp.y != 0) velocity.y = 0;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging && Inertia) {
            Vector2 measured = (t.AnchoredPosition() - prevPosition) / dt;
            // Blending evens out jumpy pointer steps: a frame of 0.02 s counts for a fifth, one of
            // 0.1 s or longer replaces the old speed. What is left at release starts the glide.
            velocity = Vector2::Lerp(velocity, measured, std::min(1.f, dt * 10));
        }
    }
    if (!(viewBounds == prevViewBounds) || !(contentBounds == prevContentBounds) || !(t.AnchoredPosition() == prevPosition)) {
        // Stored before the listeners run, so content moved by a listener is noticed in the next
        // frame. It also keeps prevPosition at the last frame's place for measuring speed.
        UpdatePrevData();
        OnValueChanged.Invoke(NormalizedPosition());
    }
    scrolling = false;
}

} // namespace engine
