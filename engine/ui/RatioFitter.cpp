#include "engine/ui/RatioFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

void RatioFitter::OnEnable() { LayoutRebuilder::Register(*this, *this); }

void RatioFitter::OnDisable() { LayoutRebuilder::Unregister(*this); }

void RatioFitter::SetLayout(int axis) {
    // Everything follows from widths already set, so it all happens with y.
    if (axis != 1 || Ratio <= 0) return;
    Transform& t = GetTransform();
    switch (Mode) {
    case RatioMode::None: return;
    case RatioMode::WidthControlsHeight: LayoutUtility::SetSizeAlong(t, 1, t.Size().x / Ratio); return;
    case RatioMode::HeightControlsWidth: LayoutUtility::SetSizeAlong(t, 0, t.Size().y * Ratio); return;
    case RatioMode::FitInParent:
    case RatioMode::EnvelopeParent: {
        Vector2 parent = LayoutUtility::ParentSize(t);
        t.SetAnchors({0, 0}, {1, 1});
        t.SetAnchoredPosition({0, 0});
        Vector2 delta{0, 0};
        // A parent wider than the ratio: fitting is bound by its height, enveloping by its width.
        bool wider = parent.y * Ratio < parent.x;
        if (wider != (Mode == RatioMode::FitInParent)) delta.y = parent.x / Ratio - parent.y;
        else delta.x = parent.y * Ratio - parent.x;
        t.SetSizeDelta(delta);
        return;
    }
    }
}

uint64_t RatioFitter::LayoutInputs() const {
    LayoutHash hash;
    hash.Mix(static_cast<int>(Mode));
    hash.Mix(Ratio);
    hash.Mix(GetTransform().Size());
    hash.Mix(LayoutUtility::ParentSize(GetTransform()));
    return hash.Value;
}

} // namespace engine
