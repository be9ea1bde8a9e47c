/*
 * Sizes its transform so that width divided by height equals AspectRatio, during the vertical pass
 * of a layout run. Depending on Mode it follows one of its own sides or the parent's size.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

void AspectRatioFitter::OnEnable() { LayoutRebuilder::Register(*this, *this); }

void AspectRatioFitter::OnDisable() { LayoutRebuilder::Unregister(*this); }

void AspectRatioFitter::SetLayout(int axis) {
    // Everything follows from widths already set, so it all happens with y.
    if (axis != 1 || AspectRatio <= 0) return;
    Transform& t = GetTransform();
    switch (Mode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight: LayoutUtility::SetSizeAlong(t, 1, t.Size().x / AspectRatio); return;
    case AspectMode::HeightControlsWidth: LayoutUtility::SetSizeAlong(t, 0, t.Size().y * AspectRatio); return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        Vector2 parent = LayoutUtility::ParentSize(t);
        t.SetAnchors({0, 0}, {1, 1});
        t.SetAnchoredPosition({0, 0});
        // With the anchors stretched over the parent, the delta is the difference from the
        // parent's size. For a 200x100 parent and ratio 1, fitting sets x to -100 (100x100) and
        // enveloping sets y to 100 (200x200).
        Vector2 delta{0, 0};
        // A parent wider than the ratio: fitting is bound by its height, enveloping by its width.
        bool wider = parent.y * AspectRatio < parent.x;
        if (wider != (Mode == AspectMode::FitInParent)) delta.y = parent.x / AspectRatio - parent.y;
        else delta.x = parent.y * AspectRatio - parent.x;
        t.SetSizeDelta(delta);
        return;
    }
    }
}

// Covers what SetLayout reads; a new input belongs here too.
uint64_t AspectRatioFitter::LayoutInputs() const {
    LayoutHash hash;
    hash.Mix(static_cast<int>(Mode));
    hash.Mix(AspectRatio);
    hash.Mix(GetTransform().Size());
    hash.Mix(LayoutUtility::ParentSize(GetTransform()));
    return hash.Value;
}

} // namespace engine
