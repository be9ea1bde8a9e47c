/*
 * Sets its transform's size, one axis per SetLayout call, to the minimum or preferred size that
 * LayoutUtility measures for its object. An unconstrained axis keeps its size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(*this, *this); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(*this); }

void ContentSizeFitter::SetLayout(int axis) {
    FitMode fit = axis == 0 ? HorizontalFit : VerticalFit;
    if (fit == FitMode::Unconstrained) return;
    const GameObject& object = GetGameObject();
    float size = fit == FitMode::MinSize ? LayoutUtility::MinSize(object, axis) : LayoutUtility::PreferredSize(object, axis);
    LayoutUtility::SetSizeAlong(GetTransform(), axis, size);
}

uint64_t ContentSizeFitter::LayoutInputs() const {
    LayoutHash hash;
    hash.Mix(static_cast<int>(HorizontalFit));
    hash.Mix(static_cast<int>(VerticalFit));
    // The object's own size is included so that a resize by other code also shows in the hash.
    hash.Mix(GetTransform().Size());
    hash.Mix(LayoutUtility::Version(GetGameObject()));
    return hash.Value;
}

} // namespace engine
