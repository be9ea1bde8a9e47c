/*
 * Turns drags and button clicks into a page index and a matching anchored position for the
 * content. Start measures the view, records one position per page and jumps to the starting page;
 * the later steps rely on that table. A drag stops a running glide, and its release picks the page
 * for LerpToPage, which sets the target that Update approaches each frame. When the glide arrives,
 * the icons are set from the nearest page.
 */
#include "shell/widgets/ScrollSnapRect.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

void ScrollSnapRect::Start() {
    engine::ScrollView* view = GetGameObject().GetComponent<engine::ScrollView>();
    _scrollRectComponent = view;
    _scrollRectRect = &GetTransform();
    _container = view ? view->Content.Get() : nullptr;
    engine::GameObject* container = _container.Get();
    // Without a container the count is 0, the position table stays empty, and page changes do
    // nothing.
    _pageCount = container ? static_cast<int>(container->ChildCount()) : 0;

    bool horizontal = view && view->Horizontal;
    bool vertical = view && view->Vertical;
    if (horizontal != vertical) {
        _horizontal = horizontal;
    } else {
        engine::Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    // The order matters: SetPage needs the positions, and SetPageSelection needs the icon list
    // that InitPageSelection builds.
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(startingPage);

    // The click handlers hold weak references, so a click after this component is gone does
    // nothing.
    if (engine::Button* next = nextButton.Get()) next->OnClick.Add([self = engine::Weak<ScrollSnapRect>(this)] {
            if (self) self->NextScreen();
        });
    if (engine::Button* prev = prevButton.Get()) prev->OnClick.Add([self = engine::Weak<ScrollSnapRect>(this)] {
            if (self) self->PreviousScreen();
        });
}

void ScrollSnapRect::SetPagePositions() {
    engine::Vector2 viewSize = _scrollRectRect->Size();
    int pageSize = static_cast<int>(_horizontal ? viewSize.x : viewSize.y);
    // A drag of a whole page or more is not a fast swipe; OnEndDrag settles it on the nearest
    // page.
    _fastSwipeThresholdMaxLimit = pageSize;
    // Page 0 is where the content stands when the view starts; the next pages
    // lie to the right (horizontal) or below (vertical) it.
    engine::Vector2 origin = ContentPosition();
    _pagePositions.clear();
    for (int i = 0; i < _pageCount; ++i) {
        // The content moves against the page order: with a page size of 400, page 2 stands at
        // origin.x - 800, or at origin.y + 800 when vertical.
        float along = static_cast<float>(i * pageSize);
        _pagePositions.push_back(_horizontal ? engine::Vector2{origin.x - along, origin.y}
                                             : engine::Vector2{origin.x, origin.y + along});
    }
}

// With five pages, 7 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0 when
// there are no pages, since clamp needs its bounds in order.
int ScrollSnapRect::ClampPage(int page) const { return std::clamp(page, 0, std::max(0, _pageCount - 1)); }

engine::Vector2 ScrollSnapRect::ContentPosition() const {
    engine::GameObject* container = _container.Get();
    return container ? container->GetTransform().AnchoredPosition() : engine::Vector2{};
}

void ScrollSnapRect::SetContentPosition(engine::Vector2 position) {
    if (engine::GameObject* container = _container.Get()) container->GetTransform().SetAnchoredPosition(position);
}

void ScrollSnapRect::SetPage(int page) {
    if (_pagePositions.empty()) return;
    page = ClampPage(page);
    SetContentPosition(_pagePositions[static_cast<size_t>(page)]);
    _currentPage = page;
}

void ScrollSnapRect::LerpToPage(int page) {
    if (_pagePositions.empty()) return;
    page = ClampPage(page);
    _lerpTo = _pagePositions[static_cast<size_t>(page)];
    _lerp = true;
    // The index changes when the glide starts, not when it arrives, so a second NextScreen during
    // a glide goes one page further.
    _currentPage = page;
    // The scroll view's own inertia would pull against the glide.
    if (engine::ScrollView* view = _scrollRectComponent.Get()) view->StopMovement();
    if (engine::Text* tab = currentTab.Get()) tab->SetText(std::to_string(page + 1));
}

void ScrollSnapRect::NextScreen() { LerpToPage(_currentPage + 1); }

void ScrollSnapRect::PreviousScreen() { LerpToPage(_currentPage - 1); }

// Compares the content's present position with each recorded one. On a tie the lower index wins,
// and with no positions the current page is returned.
int ScrollSnapRect::GetNearestPage() const {
    engine::Vector2 current = ContentPosition();
    int nearest = _currentPage;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _pagePositions.size(); ++i) {
        float distance = (_pagePositions[i] - current).Length();
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnapRect::Update() {
    if (!_lerp) return;
    // At a rate of 10, a frame of 0.02 s covers 0.2 of the remaining distance. The cap of 1 keeps
    // a long frame from overshooting the target.
    float fraction = std::min(decelerationRate * GetRuntime().Time().DeltaTime(), 1.f);
    engine::Vector2 position = engine::Vector2::Lerp(ContentPosition(), _lerpTo, fraction);
    if (engine::ScrollView* view = _scrollRectComponent.Get()) view->StopMovement();
    // Each step covers only a share of what remains, so the glide would creep on; within half a
    // unit it snaps to the target and ends.
    if ((position - _lerpTo).Length() < 0.5f) {
        SetContentPosition(_lerpTo);
        _lerp = false;
        if (_showPageSelection) SetPageSelection(GetNearestPage());
        return;
    }
    SetContentPosition(position);
}

void ScrollSnapRect::InitPageSelection() {
    engine::GameObject* icons = pageSelectionIcons.Get();
    _showPageSelection = icons != nullptr && static_cast<int>(icons->ChildCount()) == _pageCount;
    _pageSelectionImages.clear();
    if (!_showPageSelection) {
        engine::Log::Warning("Different count of pages and selection icons - will not show page selection");
        return;
    }
    for (size_t i = 0; i < icons->ChildCount(); ++i) {
        engine::Image* image = icons->Child(i)->GetComponent<engine::Image>();
        if (image == nullptr)
            engine::Log::Warning("Page selection icon at position " + std::to_string(i) + " is missing Image component");
        // Added even when the image is missing, so that list indices still match page numbers.
        _pageSelectionImages.emplace_back(image);
    }
}

void ScrollSnapRect::SetPageSelection(int page) {
    if (!_showPageSelection || _previousPageSelectionIndex == page) return;
    if (page < 0 || page >= static_cast<int>(_pageSelectionImages.size())) return;
    // The index is -1 until a first icon has been selected, and then there is none to reset.
    if (_previousPageSelectionIndex >= 0)
        if (engine::Image* previous = _pageSelectionImages[static_cast<size_t>(_previousPageSelectionIndex)].Get())
            previous->SetSprite(unselectedPage);
    if (engine::Image* selected = _pageSelectionImages[static_cast<size_t>(page)].Get()) selected->SetSprite(selectedPage);
    _previousPageSelectionIndex = page;
}

void ScrollSnapRect::OnBeginDrag(engine::PointerEventData&) {
    // Stops Update from pulling the content back while it is being dragged.
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect::OnDrag(engine::PointerEventData&) {
    // The first drag event only records when and where the swipe began; the following ones update
    // the icons.
    if (!_dragging) {
        _dragging = true;
        _timeStamp = GetRuntime().Time().UnscaledTime();
        _startPosition = ContentPosition();
        return;
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::OnEndDrag(engine::PointerEventData&) {
    engine::Vector2 current = ContentPosition();
    // Positive means towards the next page on both axes, as x falls and y rises going forward.
    // Moving from x 0 to x -150 gives 150.
    float difference = _horizontal ? _startPosition.x - current.x : -(_startPosition.y - current.y);
    float held = GetRuntime().Time().UnscaledTime() - _timeStamp;
    float distance = std::fabs(difference);
    // With the default thresholds and a page size of 400, 150 units in 0.2 s turn one page, while
    // 150 units in 0.5 s settle on the nearest.
    if (held < fastSwipeThresholdTime && distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
        if (difference > 0) NextScreen();
        else PreviousScreen();
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}
