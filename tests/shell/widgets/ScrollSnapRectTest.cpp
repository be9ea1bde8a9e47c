/*
 * Drives a ScrollSnapRect over three pages and checks where the content comes to rest, which page
 * counts as current and what the label and icons show. Build puts the scene together, and one
 * frame then starts the component. Tests turn pages by direct calls, buttons or simulated drags,
 * and Settle runs frames until the glide is over. The content moves against the page order, so
 * page n of a horizontal view rests at x = -1000 n.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "shell/widgets/ScrollSnapRect.h"
#include "support/UiSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float PageWidth = 1000;

// A 1000 x 600 view at (40, 600) on the canvas, scrolling a content of three
// pages side by side, with one icon per page and a page label.
class ScrollSnapRectTest : public testing_support::UiSceneFixture {
protected:
    // `before` sets the component up before it starts.
    void Build(bool horizontal = true, bool vertical = false, int icons = 3,
               const std::function<void(ScrollSnapRect&)>& before = {}) {
        viewObject = &Place(*canvasObject, "View", {40, 600, PageWidth, 600});
        // Kept inactive until every field is set, because activation and the step at the end make
        // the component start with the values it finds, including those changed by `before`.
        viewObject->SetActive(false);
        viewObject->AddComponent<engine::Image>().SetColor({0.2f, 0.2f, 0.2f, 1});
        view = &viewObject->AddComponent<engine::ScrollView>();
        view->Horizontal = horizontal;
        view->Vertical = vertical;
        content = &Place(*viewObject, "Content", {0, 0, PageWidth * 3, 600});
        view->Content = content;
        for (int i = 0; i < 3; ++i) Place(*content, "Page" + std::to_string(i), {PageWidth * i, 0, PageWidth, 600});
        iconsRoot = &Place(*canvasObject, "Icons", {0, 0, 300, 100});
        // `icons` may differ from the three pages, which is how a test brings about the count
        // mismatch.
        for (int i = 0; i < icons; ++i) Place(*iconsRoot, "Icon" + std::to_string(i), {100.f * i, 0, 100, 100}).AddComponent<engine::Image>();
        label = &Place(*canvasObject, "Tab", {0, 200, 100, 100}).AddComponent<engine::Text>();
        snap = &viewObject->AddComponent<ScrollSnapRect>();
        snap->pageSelectionIcons = iconsRoot;
        snap->currentTab = label;
        snap->selectedPage = engine::Sprite::FromFile("selected.png");
        snap->unselectedPage = engine::Sprite::FromFile("unselected.png");
        if (before) before(*snap);
        viewObject->SetActive(true);
        driver.Step(); // Start
    }

    float ContentX() const { return content->GetTransform().AnchoredPosition().x; }
    // Gives an empty path for an image that was never given a sprite, which tests use to show that
    // an icon was left alone. The icon must have an Image, since the result is not checked for
    // null.
    std::string IconSprite(int i) const {
        return iconsRoot->Child(static_cast<size_t>(i))->GetComponent<engine::Image>()->GetSprite().Path();
    }
    // Stops after 600 frames, so a glide that never ends fails the assertion and does not hang the
    // test. The assertion leaves only this helper; the calling test goes on.
    void Settle() {
        for (int i = 0; i < 600 && snap->IsGliding(); ++i) driver.Step();
        ASSERT_FALSE(snap->IsGliding());
    }
    // Drags across the view's middle, `distance` units along x (negative: to the left).
    void DragBy(float distance, int steps) {
        // The view's centre is (540, 900). A drag to the left starts at x 940 and one to the right
        // at 140, so the press lands inside the view; a long drag may end outside it.
        engine::Vector2 from{540 + (distance < 0 ? 400.f : -400.f), 900};
        pointer.Drag(*canvas, from, {from.x + distance, from.y}, steps);
    }

    engine::GameObject* viewObject = nullptr;
    engine::ScrollView* view = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* iconsRoot = nullptr;
    engine::Text* label = nullptr;
    ScrollSnapRect* snap = nullptr;
};

TEST_F(ScrollSnapRectTest, StartsOnItsStartingPageWithPagesOneViewApart) {
    Build(true, false, 3, [](ScrollSnapRect& s) { s.startingPage = 1; });
    ASSERT_EQ(snap->PageCount(), 3);
    EXPECT_EQ(snap->PagePositions(),
              (std::vector<engine::Vector2>{{0, 0}, {-PageWidth, 0}, {-2 * PageWidth, 0}}));
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -PageWidth);
    EXPECT_EQ(IconSprite(1), "selected.png");
    // At the start only the selected icon gets a sprite. The others keep what they had until a
    // page change gives the icon left behind its unselected sprite.
    EXPECT_EQ(IconSprite(0), "");
}

TEST_F(ScrollSnapRectTest, GlidesToAPageByTheDecelerationRateAndLandsExactly) {
    Build();
    snap->LerpToPage(1);
    // The label counts from one and changes at the call, before the content has moved.
    EXPECT_EQ(label->GetText(), "2");
    driver.Step();
    // Each frame covers decelerationRate x frame time of what is left: 10 / 60 in the first.
    EXPECT_NEAR(ContentX(), -PageWidth * 10 / 60.f, 1);
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), -PageWidth);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(IconSprite(1), "selected.png");
    EXPECT_EQ(IconSprite(0), "unselected.png");
}

TEST_F(ScrollSnapRectTest, NextAndPreviousStayWithinThePages) {
    Build();
    snap->SetPage(2);
    // Leaves the content at -1920, so that NextScreen on the last page has a distance to glide
    // back although the page number cannot grow.
    content->GetTransform().SetAnchoredPosition({-2 * PageWidth + 80, 0}); // pulled back a little
    snap->NextScreen();
    EXPECT_EQ(snap->CurrentPage(), 2);
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), -2 * PageWidth) << "glides back to the last page";

    // Page numbers out of range are clamped, so -5 becomes page 0.
    snap->SetPage(-5);
    EXPECT_EQ(snap->CurrentPage(), 0);
    snap->PreviousScreen();
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), 0);
}

TEST_F(ScrollSnapRectTest, ButtonsTurnThePages) {
    engine::GameObject& buttons = Place(*canvasObject, "Buttons", {0, 0, 10, 10});
    auto& next = Place(buttons, "Next", {0, 0, 10, 10}).AddComponent<engine::Button>();
    auto& prev = Place(buttons, "Prev", {0, 0, 10, 10}).AddComponent<engine::Button>();
    Build(true, false, 3, [&](ScrollSnapRect& s) {
        s.nextButton = &next;
        s.prevButton = &prev;
    });
    next.OnClick.Invoke();
    next.OnClick.Invoke();
    // Both clicks come without a frame between them, while the content is still at 0. The page
    // must therefore be counted from the last target and not from the content's position.
    EXPECT_EQ(snap->CurrentPage(), 2);
    prev.OnClick.Invoke();
    EXPECT_EQ(snap->CurrentPage(), 1);
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), -PageWidth);
}

TEST_F(ScrollSnapRectTest, DragsEndOnTheSwipedOrTheNearestPage) {
    struct Case {
        const char* name;
        int fromPage;
        float distance;
        int steps;
        int expected;
    };
    // Few steps make a fast drag and 40 a slow one. A slow drag ends on the nearest page: -1600
    // from page 0 is 400 from page 2 and 600 from page 1, so page 2 wins, while -1400 is nearer to
    // page 1.
    const Case cases[] = {
        {"fast swipe left turns one page", 0, -300, 4, 1},
        {"fast swipe right turns back", 1, 300, 4, 0},
        {"fast but too short settles back", 1, -90, 4, 1},
        {"fast but longer than a page is not a swipe", 0, -1400, 4, 1},
        {"slow drag of one and a half pages and a bit", 0, -1600, 40, 2},
        {"slow drag of a little under that", 0, -1400, 40, 1},
        {"slow short drag settles back", 1, -300, 40, 1},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one view, so each begins by jumping to its own page, whatever the last
        // one left.
        snap->SetPage(c.fromPage);
        DragBy(c.distance, c.steps);
        Settle();
        EXPECT_EQ(snap->CurrentPage(), c.expected);
        EXPECT_FLOAT_EQ(ContentX(), -PageWidth * c.expected);
    }
}

TEST_F(ScrollSnapRectTest, VerticalPagesLieBelowEachOther) {
    Build(false, true);
    // The sign is the opposite of the horizontal case: y points up, so the content has to rise by
    // 600 for each page below.
    EXPECT_EQ(snap->PagePositions()[2], (engine::Vector2{0, 2 * 600.f})) << "two view heights up";
}

TEST_F(ScrollSnapRectTest, ConfusingDirectionsAndIconCountsAreReported) {
    // Has to exist before Build, since the messages are logged while the component starts.
    engine::LogCapture log;
    Build(true, true, 2);
    EXPECT_TRUE(log.Contains("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
    EXPECT_TRUE(log.Contains("Different count of pages and selection icons - will not show page selection"));
    EXPECT_EQ(snap->PagePositions()[1], (engine::Vector2{-PageWidth, 0})) << "horizontal";
    snap->LerpToPage(1);
    Settle();
    EXPECT_EQ(IconSprite(1), "") << "icons are left alone";
}

TEST_F(ScrollSnapRectTest, AnIconWithoutAPictureIsReported) {
    engine::LogCapture log;
    Build(true, false, 3, [this](ScrollSnapRect& s) {
        engine::GameObject& icons = Place(*canvasObject, "MixedIcons", {0, 0, 300, 100});
        Place(icons, "A", {0, 0, 100, 100}).AddComponent<engine::Image>();
        Place(icons, "B", {100, 0, 100, 100}).AddComponent<engine::Image>();
        Place(icons, "Bare", {200, 0, 100, 100});
        // Replaces the row that Build assigned, so IconSprite, which reads `iconsRoot`, does not
        // see these icons. There are three of them to match the pages; a different count would
        // switch the icons off before the missing image mattered.
        s.pageSelectionIcons = &icons;
    });
    EXPECT_TRUE(log.Contains("Page selection icon at position 2 is missing Image component"));
    snap->LerpToPage(2);
    Settle(); // the bare icon is skipped, not dereferenced
    EXPECT_EQ(snap->CurrentPage(), 2);
}

} // namespace
