#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollView;
class Text;
class Transform;
} // namespace engine

// Pages of a scroll view that snap into place: a short fast swipe turns one
// page, any other drag settles on the nearest page, and the optional page
// icons and buttons follow. Put it on the scroll view's own object; the
// content's children are the pages, one view size apart along the axis.
class ScrollSnapRect : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    int startingPage = 0;
    // A swipe shorter than this many seconds...
    float fastSwipeThresholdTime = 0.3f;
    // ...and longer than this many units (but shorter than a page) turns one page.
    int fastSwipeThresholdDistance = 100;
    // The share of the remaining distance glided per second.
    float decelerationRate = 10;
    engine::Weak<engine::Button> prevButton;
    engine::Weak<engine::Button> nextButton;
    engine::Sprite unselectedPage;
    engine::Sprite selectedPage;
    // Parent of one icon per page.
    engine::Weak<engine::GameObject> pageSelectionIcons;
    // Shows the current page number when set.
    engine::Weak<engine::Text> currentTab;

    void NextScreen();
    void PreviousScreen();
    // Jumps to the page.
    void SetPage(int page);
    // Glides to the page.
    void LerpToPage(int page);
    int GetNearestPage() const;

    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return _pageCount; }
    bool IsGliding() const { return _lerp; }
    const std::vector<engine::Vector2>& PagePositions() const { return _pagePositions; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetPagePositions();
    void InitPageSelection();
    void SetPageSelection(int page);
    int ClampPage(int page) const;
    engine::Vector2 ContentPosition() const;
    void SetContentPosition(engine::Vector2 position);

    int _fastSwipeThresholdMaxLimit = 0;
    engine::Weak<engine::ScrollView> _scrollRectComponent;
    engine::Transform* _scrollRectRect = nullptr;
    engine::Weak<engine::GameObject> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    engine::Vector2 _lerpTo;
    std::vector<engine::Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    engine::Vector2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<engine::Weak<engine::Image>> _pageSelectionImages;
};
