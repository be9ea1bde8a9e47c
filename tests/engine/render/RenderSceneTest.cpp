/*
 * Checks how the scene renderer walks the object tree: which objects it visits, in what order, and
 * with what matrix, alpha and clip. Small components stand in the tree as instruments: probes
 * write to a shared journal as they are called, and others alter the alpha or push a clip for
 * their subtree. The tests build a tree, draw it once, then read the journal or the pixels. The
 * frame is 540 x 960, so a canvas unit is half a pixel.
 */
#include "RenderTestSupport.h"

#include "engine/render/IRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace render_test {
namespace {

constexpr Color Background{0, 0, 0};

// Records what the scene renderer hands it.
class Probe : public Renderable {
public:
    // The journal is held by reference and shared by the probes of a test, which is what makes the
    // order between objects visible.
    Probe(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Render(RenderContext& context) override {
        journal.push_back(name);
        World = context.World;
        Alpha = context.Alpha;
    }
    // The slash marks the call after the children, so a journal reads like nested brackets: "A",
    // "B", "/B", "/A".
    void RenderAfterChildren(RenderContext&) override { journal.push_back("/" + name); }
    Matrix2D World;
    // Rendering gives an alpha of zero or more here, so -1 shows a probe that was not reached.
    float Alpha = -1;

private:
    std::vector<std::string>& journal;
    std::string name;
};

// Halves the alpha of its subtree.
class Fade : public Renderable {
public:
    // Nothing here puts the alpha back after the children; keeping it from the siblings is left to
    // the scene renderer.
    void Render(RenderContext& context) override { context.Alpha *= 0.5f; }
};

// Clips its subtree to its rect.
class Clip : public Renderable {
public:
    void Render(RenderContext& context) override {
        // The rect goes through the world matrix, so the clip turns and scales with the object.
        // Each push needs the pop below, or the clip would stay on for whatever is drawn next.
        context.Renderer.PushClip(Quad::FromRect(context.World, GetTransform().LocalRect()));
    }
    void RenderAfterChildren(RenderContext& context) override { context.Renderer.PopClip(); }
};

class RenderScene : public RenderFixture {
protected:
    void Draw() { scene.Render(driver.Runtime, renderer, Background); }

    SoftwareRenderer renderer{540, 960};
    SceneRenderer scene;
    std::vector<std::string> journal;
};

TEST_F(RenderScene, WalksParentsBeforeChildrenWithTheirWorldMatrices) {
    GameObject& canvas = MakeCanvas(Persistent());
    GameObject& a = canvas.CreateChild("A");
    // Anchors, turns and an uneven scale are combined so that multiplying parent and child in the
    // wrong order gives a different matrix.
    a.GetTransform().SetAnchors({0.2f, 0.1f}, {0.8f, 0.5f});
    a.GetTransform().SetLocalEulerAngles({0, 0, 30});
    a.GetTransform().SetLocalScale({1.5f, 0.75f, 1});
    GameObject& b = a.CreateChild("B");
    b.GetTransform().SetAnchors({1, 1}, {1, 1});
    b.GetTransform().SetAnchoredPosition({-40, 25});
    b.GetTransform().SetLocalEulerAngles({0, 0, -10});
    GameObject& c = b.CreateChild("C");
    c.GetTransform().SetAnchoredPosition({7, -3});
    // D is a later child of A than B, so it must wait until the whole branch of B and C is closed.
    GameObject& d = a.CreateChild("D");
    Probe& pa = a.AddComponent<Probe>(journal, "A");
    Probe& pb = b.AddComponent<Probe>(journal, "B");
    Probe& pc = c.AddComponent<Probe>(journal, "C");
    d.AddComponent<Probe>(journal, "D");

    Draw();

    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C", "/C", "/B", "D", "/D", "/A"}));
    for (auto [probe, object] : {std::pair{&pa, &a}, std::pair{&pb, &b}, std::pair{&pc, &c}}) {
        // The matrix passed down during the walk is compared with the one the transform works out
        // for itself.
        Matrix2D expected = object->GetTransform().WorldMatrix();
        SCOPED_TRACE(object->Name());
        EXPECT_NEAR(probe->World.a, expected.a, 1e-4);
        EXPECT_NEAR(probe->World.b, expected.b, 1e-4);
        EXPECT_NEAR(probe->World.c, expected.c, 1e-4);
        EXPECT_NEAR(probe->World.d, expected.d, 1e-4);
        // Offsets are far larger numbers than the other entries, so float rounding is larger too
        // and the tolerance is wider.
        EXPECT_NEAR(probe->World.tx, expected.tx, 1e-2);
        EXPECT_NEAR(probe->World.ty, expected.ty, 1e-2);
        // No component here changes the alpha, so it must arrive as exactly 1.
        EXPECT_EQ(probe->Alpha, 1);
    }
}

TEST_F(RenderScene, SkipsInactiveObjectsAndDisabledComponents) {
    GameObject& canvas = MakeCanvas(Persistent());
    GameObject& hidden = canvas.CreateChild("Hidden");
    hidden.AddComponent<Probe>(journal, "Hidden");
    // The child is itself active; it must be left out because its parent is not.
    hidden.CreateChild("HiddenChild").AddComponent<Probe>(journal, "HiddenChild");
    hidden.SetActive(false);
    GameObject& shown = canvas.CreateChild("Shown");
    // Both probes sit on one object: switching off the first must silence neither the second nor
    // the children.
    shown.AddComponent<Probe>(journal, "Off").SetEnabled(false);
    shown.AddComponent<Probe>(journal, "On");
    shown.CreateChild("Child").AddComponent<Probe>(journal, "Child");
    GameObject& destroyed = canvas.CreateChild("Destroyed");
    Probe& gone = destroyed.AddComponent<Probe>(journal, "Gone");
    // No step runs between this and the draw, so a component must be passed over as soon as it is
    // destroyed.
    driver.Runtime.Destroy(gone);

    Draw();

    EXPECT_EQ(journal, (std::vector<std::string>{"On", "Child", "/Child", "/On"}));
}

TEST_F(RenderScene, DrawsRootsByCanvasSortOrderThenSceneOrder) {
    // The roots are created out of sort order on purpose, so creation order alone cannot give the
    // expected result.
    driver.Runtime.Scenes().Register("Level", [&](Scene& level) {
        MakeCanvas(level, "Top", 5).AddComponent<Probe>(journal, "Top");
        MakeCanvas(level, "Base", 0).AddComponent<Probe>(journal, "Base");
        level.CreateObject("Plain").AddComponent<Probe>(journal, "Plain");
        MakeCanvas(level, "Under", -1).AddComponent<Probe>(journal, "Under");
    });
    driver.Runtime.Scenes().LoadScene("Level");
    driver.Step();
    ASSERT_EQ(driver.Runtime.Scenes().ActiveSceneName(), "Level");
    // Kept ties with Base and Plain at 0, but belongs to the persistent scene, whose roots come
    // after the level's.
    MakeCanvas(Persistent(), "Kept", 0).AddComponent<Probe>(journal, "Kept");

    Draw();

    std::vector<std::string> order;
    // Closing entries are dropped, leaving one name for each root in the order drawn.
    for (const auto& entry : journal)
        if (entry[0] != '/') order.push_back(entry);
    // Plain has no canvas and sorts as 0, so it stays behind Base, which was created before it.
    EXPECT_EQ(order, (std::vector<std::string>{"Under", "Base", "Plain", "Kept", "Top"}));
}

TEST_F(RenderScene, HigherSortOrderIsDrawnOnTop) {
    // The upper canvas is made first: by scene order alone red would cover blue.
    GameObject& over = MakeCanvas(Persistent(), "Over", 2);
    AddImage(over, "Blue", {0, 0, 1080, 1920}, {0, 0, 1});
    GameObject& under = MakeCanvas(Persistent(), "Under", 1);
    AddImage(under, "Red", {0, 0, 1080, 1920}, {1, 0, 0});

    Draw();

    EXPECT_TRUE(PixelIs(renderer.ReadPixels(), 270, 480, {0, 0, 1}));
}

TEST_F(RenderScene, AlphaChangedByAComponentCarriesToItsSubtreeOnly) {
    GameObject& canvas = MakeCanvas(Persistent());
    GameObject& group = Place(canvas, "Group", {0, 0, 1080, 1920});
    group.AddComponent<Fade>();
    AddImage(group, "Faded", {0, 0, 400, 400}, Color::White());
    // Plain comes after the faded group, so an alpha that leaked out of the group would turn it
    // grey.
    AddImage(canvas, "Plain", {600, 0, 400, 400}, Color::White());

    Draw();

    PixelBuffer frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 100, 100, {0.5f, 0.5f, 0.5f}, 3));
    EXPECT_TRUE(PixelIs(frame, 400, 100, Color::White()));
}

TEST_F(RenderScene, CanvasGroupsMultiplyTheAlphaOfTheirSubtree) {
    GameObject& canvas = MakeCanvas(Persistent());
    GameObject& outer = Place(canvas, "Outer", {0, 0, 1080, 1920});
    outer.AddComponent<CanvasGroup>().Alpha = 0.5f;
    AddImage(outer, "Own", {0, 0, 200, 200}, Color::White());
    GameObject& inner = Place(outer, "Inner", {0, 0, 1080, 1920});
    // Nested groups multiply: 0.5 * 0.5 = 0.25, which white over black shows directly as the grey
    // checked below.
    inner.AddComponent<CanvasGroup>().Alpha = 0.5f;
    AddImage(inner, "Nested", {300, 0, 200, 200}, Color::White());
    GameObject& apart = Place(outer, "Apart", {0, 0, 1080, 1920});
    CanvasGroup& ignoring = apart.AddComponent<CanvasGroup>();
    ignoring.Alpha = 1;
    // The outer 0.5 is left out for this branch, so its own alpha of 1 gives full white.
    ignoring.IgnoreParentGroups = true;
    AddImage(apart, "Ignoring", {600, 0, 200, 200}, Color::White());
    GameObject& off = Place(canvas, "Off", {0, 400, 1080, 200});
    off.AddComponent<CanvasGroup>().Alpha = 0;
    // At alpha 0 an enabled group would hide the image completely; disabled, it must have no
    // effect.
    off.GetComponent<CanvasGroup>()->SetEnabled(false);
    AddImage(off, "Unfaded", {0, 0, 200, 200}, Color::White());

    Draw();

    PixelBuffer frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 50, 50, {0.5f, 0.5f, 0.5f}, 3));
    EXPECT_TRUE(PixelIs(frame, 200, 50, {0.25f, 0.25f, 0.25f}, 3));
    EXPECT_TRUE(PixelIs(frame, 350, 50, Color::White()));
    EXPECT_TRUE(PixelIs(frame, 50, 250, Color::White()));
}

TEST_F(RenderScene, ClipPushedByAComponentBoundsItsSubtreeOnly) {
    GameObject& canvas = MakeCanvas(Persistent());
    GameObject& window = Place(canvas, "Window", {200, 200, 400, 400}); // pixels 100..300
    window.AddComponent<Clip>();
    // Starting 200 units before the window, the image covers the whole canvas, so any red outside
    // pixels 100..300 would mean the clip failed.
    AddImage(window, "Wide", {-200, -200, 2000, 2000}, {1, 0, 0});
    AddImage(canvas, "After", {0, 1000, 1080, 100}, {0, 1, 0}); // pixels 500..550, drawn after the pop

    Draw();

    PixelBuffer frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 101, 101, {1, 0, 0}));
    EXPECT_TRUE(PixelIs(frame, 298, 298, {1, 0, 0}));
    EXPECT_TRUE(PixelIs(frame, 98, 150, Background));
    EXPECT_TRUE(PixelIs(frame, 150, 302, Background));
    // Row 520 lies below the window, so green appears there only if the clip was popped.
    EXPECT_TRUE(PixelIs(frame, 10, 520, {0, 1, 0}));
}

TEST_F(RenderScene, NestedClipsIntersect) {
    renderer.BeginFrame(Background);
    // The matrix is the identity and there is no canvas, so these numbers are pixels.
    renderer.PushClip(Quad::FromRect(Matrix2D::Identity(), {100, 100, 200, 200}));
    renderer.PushClip(Quad::FromRect(Matrix2D::Identity(), {200, 0, 300, 150}));
    renderer.FillRect(Matrix2D::Identity(), {0, 0, 540, 960}, Color::White());
    renderer.PopClip();
    renderer.PopClip();
    renderer.EndFrame();

    Bounds drawn = DifferentFrom(renderer.ReadPixels(), Background);
    // Across, 100..300 and 200..500 share 200..300; down, 100..300 and 0..150 share 100..150. The
    // last pixel is one less than the end, hence 299 and 149.
    EXPECT_EQ(drawn.MinX, 200);
    EXPECT_EQ(drawn.MaxX, 299);
    EXPECT_EQ(drawn.MinY, 100);
    EXPECT_EQ(drawn.MaxY, 149);
}

} // namespace
} // namespace render_test
