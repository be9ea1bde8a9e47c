/*
 * Derives sizes, positions and matrices from the stored anchors, pivot, size delta and local
 * values. Results are worked out on demand and not cached, so a change to a parent shows in its
 * children at the next call. Size feeds AnchorReference, which feeds LocalPosition and then the
 * matrices; SetSize, SetLocalPosition and SetPosition work backwards to the value to store.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

namespace {
constexpr float DegToRad = 3.14159265358979323846f / 180.f;
}

Vector2 Transform::Size() const {
    Vector2 size = sizeDelta;
    // Anchors at one point take no share of the parent's size, so it need not be worked out.
    if (anchorMin == anchorMax) return size;
    if (GameObject* parent = gameObject->Parent()) {
        Vector2 parentSize = parent->GetTransform().Size();
        // A parent 200 wide with anchors at 0.25 and 0.75 gives 100, so a size delta of 10 makes
        // the width 110.
        size = size + parentSize.Scale(anchorMax - anchorMin);
    }
    return size;
}

void Transform::SetSize(Vector2 size) {
    Vector2 share{0, 0};
    if (GameObject* parent = gameObject->Parent()) share = parent->GetTransform().Size().Scale(anchorMax - anchorMin);
    // Only the difference is stored, so with spread anchors a later change of the parent's size
    // still changes this size.
    sizeDelta = size - share;
}

void Transform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchored = {0, 0};
}

Rect Transform::LocalRect() const {
    Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 Transform::AnchorReference() const {
    GameObject* parent = gameObject->Parent();
    if (!parent) return {0, 0};
    const Transform& p = parent->GetTransform();
    Vector2 parentSize = p.Size();
    // Local coordinates start at the pivot, so a parent 200 wide with pivot 0.5 begins at x =
    // -100. Anchors 0 and 1 then give -100 and 100, and a child pivot of 0.25 puts the reference
    // at -50.
    Vector2 parentMin{-p.pivot.x * parentSize.x, -p.pivot.y * parentSize.y};
    Vector2 minPoint = parentMin + parentSize.Scale(anchorMin);
    Vector2 maxPoint = parentMin + parentSize.Scale(anchorMax);
    return minPoint + (maxPoint - minPoint).Scale(pivot);
}

Vector3 Transform::LocalPosition() const {
    Vector2 p = AnchorReference() + anchored;
    return {p.x, p.y, z};
}

void Transform::SetLocalPosition(Vector3 value) {
    anchored = value.XY() - AnchorReference();
    z = value.z;
}

Matrix2D Transform::LocalMatrix() const {
    Vector3 p = LocalPosition();
    // Most objects are not turned; their cosines are exactly 1 and need no call.
    float sx = euler.y == 0 ? scale.x : scale.x * std::cos(euler.y * DegToRad);
    // A turn about x shortens the height: 60 degrees halves it, and past 90 the factor is negative
    // and mirrors it.
    float sy = euler.x == 0 ? scale.y : scale.y * std::cos(euler.x * DegToRad);
    if (euler.z == 0) return Matrix2D::Translate(p.XY()) * Matrix2D::Scale({sx, sy});
    // Applied from right to left: scale, then turn, then move.
    return Matrix2D::Translate(p.XY()) * Matrix2D::RotateDegrees(euler.z) * Matrix2D::Scale({sx, sy});
}

Matrix2D Transform::WorldMatrix() const {
    Matrix2D m = LocalMatrix();
    for (GameObject* p = gameObject->Parent(); p; p = p->Parent()) m = p->GetTransform().LocalMatrix() * m;
    return m;
}

float Transform::WorldZ() const {
    GameObject* parent = gameObject->Parent();
    return parent ? z + parent->GetTransform().WorldZ() : z;
}

Vector3 Transform::Position() const {
    Vector3 local = LocalPosition();
    float worldZ = local.z;
    // Stays as constructed for a root, which needs the default matrix to be the identity.
    Matrix2D parentWorld;
    if (GameObject* parent = gameObject->Parent()) {
        parentWorld = parent->GetTransform().WorldMatrix();
        worldZ += parent->GetTransform().WorldZ();
    }
    Vector2 p = parentWorld.Apply(local.XY());
    return {p.x, p.y, worldZ};
}

void Transform::SetPosition(Vector3 world) {
    Matrix2D parentWorld;
    float parentZ = 0;
    if (GameObject* parent = gameObject->Parent()) {
        parentWorld = parent->GetTransform().WorldMatrix();
        parentZ = parent->GetTransform().WorldZ();
    }
    // The parent's inverse brings the world point into the parent's space, where SetLocalPosition
    // expects it.
    Vector2 local = parentWorld.Inverse().Apply(world.XY());
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float Transform::WorldRotationZ() const {
    float r = euler.z;
    for (GameObject* p = gameObject->Parent(); p; p = p->Parent()) r += p->GetTransform().euler.z;
    return r;
}

Vector2 Transform::LossyScale() const {
    Vector2 s{scale.x, scale.y};
    // Multiplies the plain scales per axis, so neither rotation nor the x and y foreshortening is
    // counted.
    for (GameObject* p = gameObject->Parent(); p; p = p->Parent()) s = s.Scale({p->GetTransform().scale.x, p->GetTransform().scale.y});
    return s;
}

void Transform::WorldCorners(Vector2 out[4]) const {
    Rect r = LocalRect();
    Matrix2D m = WorldMatrix();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.YMax()});
    out[2] = m.Apply({r.XMax(), r.YMax()});
    out[3] = m.Apply({r.XMax(), r.y});
}

bool Transform::ContainsWorldPoint(Vector2 world) const {
    Matrix2D m = WorldMatrix();
    // A zero scale on an axis flattens the rect, and such a matrix has no inverse, so no point
    // counts as inside.
    if (m.Determinant() == 0) return false;
    return LocalRect().Contains(m.Inverse().Apply(world));
}

} // namespace engine
