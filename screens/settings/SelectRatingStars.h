#pragma once

#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/RaycastResult.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine {
class Image;
}

class ReviewAppScreen;

// The rate-us popup's five stars as ten half-star pictures in order (left half
// of star 1, right half of star 1, ...), each on an object named "img-star-"
// and its index; a press or drag over them sets the rating in half stars.
class SelectRatingStars : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler {
public:
    static constexpr const char* StarPrefix = "img-star-";

    engine::Weak<ReviewAppScreen> reviewAppScreen;
    engine::Sprite emptyLeftStarSprite;
    engine::Sprite emptyRightStarSprite;
    engine::Sprite filledLeftStarSprite;
    engine::Sprite filledRightStarSprite;
    std::vector<engine::Weak<engine::Image>> allStars;

    // Fills halves 0 ... index when half `index` shows empty, else empties those after it.
    void ProcessStar(int index);
    // The half under the pointer: the first object hit, when named "img-star-<i>"; -1 otherwise.
    static int StarIndexOf(const std::vector<engine::RaycastResult>& hits);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Pick(const engine::PointerEventData& eventData);
    void Fill(int index);
    void Empty(int index);
    bool ShowsEmpty(int index) const;
};
