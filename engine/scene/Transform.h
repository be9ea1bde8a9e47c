#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object plus the rect values of UI
// layout. Space is y-up. The anchored position is kept relative to the anchors
// in the parent's rect, so a child stays put relative to its anchors when the
// parent is resized; the local position is derived from it.
//
// x and y rotations are drawn as a foreshortening (cos of the angle) of the
// other axis, which is what a flip animation needs in 2D.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(&owner) {}

    GameObject& GetGameObject() const { return *gameObject; }

    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 value);
    Vector3 LocalEulerAngles() const { return euler; }
    void SetLocalEulerAngles(Vector3 degrees) { euler = degrees; }
    Vector3 LocalScale() const { return scale; }
    void SetLocalScale(Vector3 value) { scale = value; }

    Vector2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 value) { anchored = value; }
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMin(Vector2 value) { anchorMin = value; }
    void SetAnchorMax(Vector2 value) { anchorMax = value; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value) { pivot = value; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { sizeDelta = value; }
    // Stretches to fill the parent's rect.
    void StretchToParent();

    // The rect's size: the size delta plus the anchors' share of the parent's size.
    Vector2 Size() const;
    // Sets the size delta so that Size() becomes `size`.
    void SetSize(Vector2 size);
    // The rect in local space (lower-left corner relative to the pivot).
    Rect LocalRect() const;

    Matrix2D LocalMatrix() const;
    Matrix2D WorldMatrix() const;

    Vector3 Position() const;
    // The sum of the z of this object and its parents, as Position gives it.
    float WorldZ() const;
    void SetPosition(Vector3 world);
    float WorldRotationZ() const;
    Vector2 LossyScale() const;

    Vector2 TransformPoint(Vector2 local) const { return WorldMatrix().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldMatrix().Inverse().Apply(world); }
    // The rect's corners in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vector2 out[4]) const;
    bool ContainsWorldPoint(Vector2 world) const;

private:
    Vector2 AnchorReference() const; // the point in the parent's space the anchored position is measured from

    GameObject* gameObject;
    Vector2 anchored{0, 0};
    float z = 0;
    Vector3 euler{0, 0, 0};
    Vector3 scale{1, 1, 1};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{0, 0};
};

} // namespace engine
