/*
 * Turns presses and drags over the half stars into a rating for the rate-us popup. Each pointer
 * event is raycast again, the number in the first hit object's name becomes an index into
 * allStars, and ProcessStar repaints the halves and writes the rating to the popup. No separate
 * selection is kept: the sprites on show are the state.
 */
#include "screens/settings/SelectRatingStars.h"

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/settings/ReviewAppScreen.h"

#include <charconv>
#include <string>
#include <string_view>

// With all ten halves built empty, half 9 shows empty, so this fills the whole row and sets the
// rating to 5.
void SelectRatingStars::Start() { ProcessStar(9); }

int SelectRatingStars::StarIndexOf(const std::vector<engine::RaycastResult>& hits) {
    if (hits.empty() || hits.front().Get() == nullptr) return -1;
    const std::string& name = hits.front().Get()->Name();
    const size_t at = name.find(StarPrefix);
    if (at == std::string::npos) return -1;
    std::string_view rest(name);
    rest.remove_prefix(at + std::string_view(StarPrefix).size());
    int index = -1;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    // The number must run to the end of the name, so "img-star-3" gives 3 while "img-star-3b"
    // gives -1.
    if (error != std::errc() || end != rest.data() + rest.size()) return -1;
    return index;
}

void SelectRatingStars::OnPointerDown(engine::PointerEventData& eventData) { Pick(eventData); }

void SelectRatingStars::OnBeginDrag(engine::PointerEventData& eventData) { Pick(eventData); }

void SelectRatingStars::OnDrag(engine::PointerEventData& eventData) { Pick(eventData); }

void SelectRatingStars::Pick(const engine::PointerEventData& eventData) {
    engine::EventSystem* events = engine::EventSystem::Current(GetRuntime());
    if (events == nullptr) return;
    const int index = StarIndexOf(events->RaycastAll(eventData.Position));
    if (index >= 0) ProcessStar(index);
}

// Callers must pass an index within allStars. The test relies on sprite paths: those of the empty
// halves must contain "empty" and those of the filled ones must not.
bool SelectRatingStars::ShowsEmpty(int index) const {
    const engine::Image* star = allStars[static_cast<size_t>(index)].Get();
    return star != nullptr && star->GetSprite().Path().find("empty") != std::string::npos;
}

void SelectRatingStars::ProcessStar(int index) {
    // A half beyond the list (a scene with fewer stars) has no picture to change.
    if (index < 0 || index >= static_cast<int>(allStars.size())) return;
    if (ShowsEmpty(index))
        Fill(index);
    else
        Empty(index);
    // Index 6, the left half of star 4, gives 7 / 2 = 3.5; the lowest rating that can be picked is
    // 0.5.
    if (ReviewAppScreen* screen = reviewAppScreen.Get()) screen->currentRating = static_cast<float>(index + 1) / 2.0f;
}

void SelectRatingStars::Fill(int index) {
    for (int i = 0; i <= index; ++i)
        if (engine::Image* star = allStars[static_cast<size_t>(i)].Get())
            star->SetSprite(i % 2 == 0 ? filledLeftStarSprite : filledRightStarSprite);
}

void SelectRatingStars::Empty(int index) {
    for (int i = static_cast<int>(allStars.size()) - 1; i > index; --i)
        if (engine::Image* star = allStars[static_cast<size_t>(i)].Get())
            star->SetSprite(i % 2 == 0 ? emptyLeftStarSprite : emptyRightStarSprite);
}
