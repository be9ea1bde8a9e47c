#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a UI tree, laid out at a reference resolution and scaled to the
// screen: the scale blends, in log space, the ratios of the screen's width and
// height to the reference's by `Match` (0 follows the width, 1 the height).
// Its object covers the screen in reference units.
class Canvas : public Component {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080, 1920};

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
    float Match() const { return match; }
    void SetMatch(float value);
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }

    // Output pixels per reference unit, as of the last FitScreen.
    float ScaleFactor() const { return scaleFactor; }
    // Sizes, scales and centres the canvas's object on a screen of this many pixels.
    void FitScreen(Vector2 screen);

    static float ScaleFor(Vector2 screen, Vector2 reference, float match);

private:
    Vector2 referenceResolution = DefaultReferenceResolution;
    float match = 0.5f;
    int sortOrder = 0;
    float scaleFactor = 1;
};

} // namespace engine
