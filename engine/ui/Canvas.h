#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a UI tree, laid out at a reference resolution and scaled to the
// screen. Its object is centred on the screen, in reference units.
//
// How the reference meets the screen (Fit):
// - Inside, the default: the whole reference fits in the screen. The canvas
//   keeps the reference width and takes the screen's full height (never less
//   than the reference's), so a taller screen gives the layout more height
//   and a wider one leaves bands at the sides, outside the canvas, for a
//   backdrop (ScreenFill) to cover.
// - Blend: the scale blends, in log space, the ratios of the screen's width
//   and height to the reference's by `Match` (0 follows the width, 1 the
//   height), and the canvas covers the screen.
class Canvas : public Component {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080, 1920};
    enum class Fit { Inside, Blend };

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
    Fit ScreenFit() const { return fit; }
    void SetScreenFit(Fit value) { fit = value; }
    float Match() const { return match; }
    // Only used with Fit::Blend.
    void SetMatch(float value);
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }

    // Output pixels per reference unit, as of the last FitScreen.
    float ScaleFactor() const { return scaleFactor; }
    // The screen of the last FitScreen, in reference units (at least the canvas's own size).
    Vector2 ScreenInUnits() const { return screenInUnits; }
    // Sizes, scales and centres the canvas's object on a screen of this many pixels.
    void FitScreen(Vector2 screen);

    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
    // The scale and the canvas size, in reference units, for a screen.
    static float ScaleInside(Vector2 screen, Vector2 reference);
    static Vector2 SizeInside(Vector2 screen, Vector2 reference);

private:
    Vector2 referenceResolution = DefaultReferenceResolution;
    Fit fit = Fit::Inside;
    float match = 0.5f;
    int sortOrder = 0;
    float scaleFactor = 1;
    Vector2 screenInUnits = DefaultReferenceResolution;
};

} // namespace engine
