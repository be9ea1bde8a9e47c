#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
}

// The full-screen cover of a scene change: a masked picture grows over the
// old scene and shrinks away from the new one. Each show and hide picks one of
// the mask shapes at random.
class SnapLoading : public engine::Component {
public:
    std::vector<engine::Sprite> spriteMasks;
    engine::Weak<engine::Image> mask;
    engine::Weak<engine::Image> backgroundImg;
    float showHideDuration = 0.4f;
    float scaleRatio = 6;
    // The share of a mask's width around its centre that every shape covers (a heart's notch
    // comes closest); fully shown, that much of the mask reaches the screen's corners.
    float maskCoverage = 0.3f;

    // `callback` runs once the cover is fully shown (at once without `useAnim`).
    void Show(bool useAnim, std::function<void()> callback);
    // Uncovers, then deactivates the cover's object.
    void Hide();

protected:
    void LateUpdate() override;

private:
    void PickMaskShape();
    // At least the design's scale, and enough for the shape to cover this window's corners.
    float ShownScale() const;
    // The picture under the mask keeps the screen's size whatever the mask's scale, so it is drawn sharp.
    void KeepCoverOnScreen();
};
