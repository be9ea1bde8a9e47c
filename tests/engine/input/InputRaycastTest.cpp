/*
 * Checks which objects lie under a screen point and in what order, through the fixture's event
 * system and through Raycaster directly. Objects are placed as nested rects on one or more
 * canvases, and the names of the hits, topmost first, are compared with a list. The table tests
 * build a new subtree for each row and destroy it before the next, so what one row changes cannot
 * reach another.
 */
#include "InputTestScene.h"

#include "engine/input/IRaycastFilter.h"
#include "engine/input/InputBlocker.h"
#include "engine/input/RaycastTarget.h"
#include "engine/input/Raycaster.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <functional>

namespace input_test {
namespace {

using Names = std::vector<std::string>;

class InputRaycast : public InputScene {};

TEST_F(InputRaycast, ListsHitsTopMostFirstByCanvasOrderThenTree) {
    // Made first but sorted above: drawing order, not creation order, decides.
    GameObject& overlay = MakeCanvas("Overlay", 5);
    PlaceImage(overlay, "Top", {0, 0, 200, 200});
    GameObject& back = PlaceImage(*canvasObject, "Back", {0, 0, 1080, 1920});
    GameObject& panel = PlaceImage(back, "Panel", {50, 50, 500, 500});
    PlaceImage(panel, "Icon", {0, 0, 100, 100});
    PlaceImage(*canvasObject, "Later", {0, 0, 300, 300});
    GameObject& under = MakeCanvas("Under", -1);
    PlaceImage(under, "Floor", {0, 0, 1080, 1920});

    // Canvases come in falling sort order. Within a canvas a later sibling comes before an earlier
    // one, and a child before its parent, which puts Later ahead of the whole Back subtree.
    EXPECT_EQ(HitNames({100, 100}), (Names{"Top", "Later", "Icon", "Panel", "Back", "Floor"}));
    EXPECT_EQ(HitNames({400, 400}), (Names{"Panel", "Back", "Floor"}));
    EXPECT_EQ(HitNames({1000, 1800}), (Names{"Back", "Floor"}));

    // -5 is below Under's -1, so Top goes from first place to last while the tree stays as it was.
    overlay.GetComponent<Canvas>()->SetSortOrder(-5);
    EXPECT_EQ(HitNames({100, 100}), (Names{"Later", "Icon", "Panel", "Back", "Floor", "Top"}));
    // Reordering inside Back cannot lift anything over Later, which is drawn after all of Back.
    panel.SetAsFirstSibling();
    EXPECT_EQ(HitNames({100, 100}).front(), "Later");
}

// Refuses everything below it on the left half of the screen.
class LeftHalfFilter : public Component, public IRaycastFilter {
public:
    // 540 is half of the 1080 wide screen. The case that uses this filter probes at x = 300, on
    // the refused side.
    bool IsRaycastLocationValid(const GameObject&, Vector2 p) const override { return p.x >= 540; }
};

// Make turns a bare placed object into the row's case. It may change the parent too, which is why
// each row has a holder of its own.
struct TargetCase {
    const char* Name;
    std::function<void(GameObject&)> Make;
    bool Hit;
};

TEST_F(InputRaycast, OnlyActiveTargetsWhoseRectHoldsThePointAreHit) {
    const TargetCase cases[] = {
        {"image", [](GameObject& o) { o.AddComponent<Image>(); }, true},
        {"disabled image", [](GameObject& o) { o.AddComponent<Image>().SetEnabled(false); }, false},
        {"text alone", [](GameObject& o) { o.AddComponent<Text>().SetText("label"); }, false},
        {"invisible hit area", [](GameObject& o) { o.AddComponent<RaycastTarget>(); }, true},
        {"blocker", [](GameObject& o) { o.AddComponent<InputBlocker>(); }, true},
        {"no graphic", [](GameObject&) {}, false},
        {"inactive", [](GameObject& o) { o.AddComponent<Image>(); o.SetActive(false); }, false},
        {"under an inactive parent", [](GameObject& o) { o.AddComponent<Image>(); o.Parent()->SetActive(false); }, false},
        {"being destroyed", [](GameObject& o) { o.AddComponent<Image>(); o.GetRuntime().Destroy(o); }, false},
        {"moved away", [](GameObject& o) { o.AddComponent<Image>(); o.GetTransform().SetAnchoredPosition({600, 600}); }, false},
        {"turned onto the point", [](GameObject& o) {
             o.AddComponent<Image>();
             // Unturned, the rect would span x 600 to 1000 and miss the probe at (300, 450). The
             // quarter turn makes it span x 200 to 600 and y 400 to 800, which holds the probe.
             o.GetTransform().SetAnchoredPosition({600, 400});
             o.GetTransform().SetLocalEulerAngles({0, 0, 90}); // pivot at its lower-left: swings left over the point
         }, true},
        {"under a filter that refuses", [](GameObject& o) { o.AddComponent<Image>(); o.Parent()->AddComponent<LeftHalfFilter>(); }, false},
    };
    for (const TargetCase& c : cases) {
        // The holder has no graphic and is not a target itself, so a hit below can come only from
        // the object that Make changed.
        GameObject& holder = Place(*canvasObject, std::string("Holder ") + c.Name, {0, 0, 1080, 1920});
        GameObject& target = Place(holder, c.Name, {100, 100, 400, 400});
        c.Make(target);
        bool hit = !events->RaycastAll({300, 450}).empty();
        EXPECT_EQ(hit, c.Hit) << c.Name;
        // Takes the target along, and with it the filter or inactive state a row may have put on
        // the holder.
        driver.Runtime.DestroyImmediate(holder);
    }
}

// Outer holds Inner, and Inner holds Popup, which covers the screen. The flags of the two groups
// decide whether Popup takes the point or leaves it to Button.
struct GroupCase {
    const char* Name;
    bool OuterBlocks;
    bool InnerBlocks;
    bool InnerIgnoresParents;
    Names Expected;
};

TEST_F(InputRaycast, CanvasGroupsThatDoNotBlockLetThePointerThrough) {
    // Popup is hit only if each group that applies to it blocks. In the last row Inner ignores the
    // groups above it, so Outer's pass-through no longer counts.
    const GroupCase cases[] = {
        {"both block", true, true, false, {"Popup", "Button"}},
        {"inner passes", true, false, false, {"Button"}},
        {"outer passes", false, true, false, {"Button"}},
        {"outer passes, inner ignores it", false, true, true, {"Popup", "Button"}},
    };
    // Stands outside both groups and so is hit in every row. It is made first, which puts it
    // beneath Popup.
    PlaceImage(*canvasObject, "Button", {100, 100, 300, 300});
    for (const GroupCase& c : cases) {
        GameObject& outer = Place(*canvasObject, "Outer", {0, 0, 1080, 1920});
        outer.AddComponent<CanvasGroup>().BlocksRaycasts = c.OuterBlocks;
        GameObject& inner = Place(outer, "Inner", {0, 0, 1080, 1920});
        CanvasGroup& group = inner.AddComponent<CanvasGroup>();
        group.BlocksRaycasts = c.InnerBlocks;
        group.IgnoreParentGroups = c.InnerIgnoresParents;
        PlaceImage(inner, "Popup", {0, 0, 1080, 1920});
        EXPECT_EQ(HitNames({200, 200}), c.Expected) << c.Name;
        driver.Runtime.DestroyImmediate(outer);
    }
}

TEST_F(InputRaycast, ObjectsKeptAcrossLoadsAreHitAfterTheActiveSceneAtTheSameSortOrder) {
    GameObject& kept = driver.Runtime.Scenes().PersistentScene().CreateObject("Kept");
    kept.AddComponent<Canvas>().FitScreen(Input::DefaultScreenSize);
    PlaceImage(kept, "Toast", {0, 0, 500, 500});
    PlaceImage(*canvasObject, "Screen", {0, 0, 1080, 1920});
    // Toast heads the list although it was made before Screen: at an equal sort order, what the
    // persistent scene holds lies above the active scene.
    EXPECT_EQ(HitNames({10, 10}), (Names{"Toast", "Screen"}));
    EXPECT_EQ(Raycaster::RaycastTop(driver.Runtime, {10, 10}).Get()->Name(), "Toast");
    // A miss still returns a result object, so callers have to ask IsValid before they use what
    // Get gives.
    EXPECT_FALSE(Raycaster::RaycastTop(driver.Runtime, {-10, 10}).IsValid());
}

} // namespace
} // namespace input_test
