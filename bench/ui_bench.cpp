/*
 * Measures a full interface screen in four situations: unchanged, with one counter ticking,
 * redrawn whole, and with the layout pass alone. UiScreen builds the widget tree once in its
 * constructor, using small helpers that create, anchor and count the widgets. Each benchmark then
 * renders at least once before timing, so that the first layout and the filling of caches stay out
 * of the figures. The renderer and the layout rebuilder keep running totals, which the first
 * benchmark reads before and after its loop.
 */
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// A level-select screen as the game has them: a header with counters, a grid
// of level buttons on a sliced panel, a masked list of event rows with
// progress bars, and a bar of buttons at the bottom. 200 widgets, 50 of them
// texts, laid out by groups and fitters.
class UiScreen {
public:
    UiScreen() {
        GameObject& root = runtime.Scenes().PersistentScene().CreateObject("Canvas");
        root.AddComponent<Canvas>();
        Image& background = Stretch(root, "Background").AddComponent<Image>();
        background.SetColor({0.10f, 0.13f, 0.22f});
        GameObject& safe = root.CreateChild("Safe");
        safe.AddComponent<SafeArea>();

        // Anchored along the top edge: as wide as the safe area and 160 high, hanging down from
        // its pivot.
        GameObject& header = Place(safe, "Header", {0, 1, 1, 1}, {0, 160}, {0.5f, 1});
        auto& row = header.AddComponent<HorizontalLayoutGroup>();
        row.Padding = {30, 30, 20, 20};
        row.Spacing = 20;
        row.ChildAlignment = TextAnchor::MiddleLeft;
        row.ChildForceExpandWidth = false;
        for (const char* icon : {"coin", "gem", "heart"}) {
            GameObject& counter = header.CreateChild(icon);
            counter.GetTransform().SetSizeDelta({300, 110});
            Sliced(counter, {0, 0, 0, 0.35f});
            GameObject& picture = Place(counter, "Icon", {0, 0.5f, 0, 0.5f}, {80, 80}, {0, 0.5f});
            picture.GetTransform().SetAnchoredPosition({15, 0});
            picture.AddComponent<Image>().SetSprite(Sprite::Named(icon));
            // Stretched over the counter but 110 narrower and held to the right edge. In a counter
            // 300 wide this leaves 190 for the number and keeps it clear of the icon, which ends
            // at 15 + 80 = 95.
            Label(Place(counter, "Amount", {0, 0, 1, 1}, {-110, 0}, {1, 0.5f}), NumberFormat::N0(int64_t{125400}), 48);
        }

        GameObject& panel = Place(safe, "Levels", {0.5f, 1, 0.5f, 1}, {1000, 900}, {0.5f, 1});
        // The header is 160 high, so this leaves a gap of 30 below it.
        panel.GetTransform().SetAnchoredPosition({0, -190});
        Sliced(panel, {1, 1, 1, 0.12f});
        auto& grid = panel.AddComponent<GridLayoutGroup>();
        grid.CellSize = {170, 150};
        grid.Spacing = {22, 22};
        grid.Padding = {35, 35, 40, 40};
        grid.Constraint = GridConstraint::FixedColumnCount;
        // The 25 buttons fall into five rows of five.
        grid.ConstraintCount = 5;
        grid.ChildAlignment = TextAnchor::UpperCenter;
        for (int level = 1; level <= 25; ++level) {
            GameObject& button = panel.CreateChild("Level");
            Image& face = button.AddComponent<Image>();
            face.SetSprite(Sprite::Named("button"));
            face.Type = ImageType::Sliced;
            // Levels 1 to 8 are green and get a star below; 9 to 25 are grey without one.
            face.SetColor(level < 9 ? Color{0.35f, 0.75f, 0.35f} : Color{0.55f, 0.6f, 0.7f});
            Text& number = Label(Stretch(button, "Number"), std::to_string(level), 56);
            number.SetBold(true);
            if (level < 9) Place(button, "Star", {0.5f, 0, 0.5f, 0}, {44, 44}, {0.5f, 0}).AddComponent<Image>().SetSprite(Sprite::Named("star"));
        }

        GameObject& view = Place(safe, "Events", {0.5f, 0, 0.5f, 0}, {1000, 560}, {0.5f, 0});
        // Leaves a gap of 30 above the bottom bar, which is 180 high.
        view.GetTransform().SetAnchoredPosition({0, 210});
        Sliced(view, {0, 0, 0, 0.3f});
        view.AddComponent<Mask>();
        // The height of 100 is only a start, as the fitter below replaces it. Ten rows of 120,
        // nine gaps of 12 and padding of 20 at both ends come to 1348, far more than the view's
        // 560, so the mask has rows to cut off.
        GameObject& list = Place(view, "List", {0, 1, 1, 1}, {0, 100}, {0.5f, 1});
        auto& column = list.AddComponent<VerticalLayoutGroup>();
        column.Padding = {20, 20, 20, 20};
        column.Spacing = 12;
        column.ChildControlWidth = true;
        column.ChildForceExpandHeight = false;
        list.AddComponent<ContentSizeFitter>().VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            GameObject& entry = list.CreateChild("Event");
            // The width may be 0 because the column sets it; only the height counts here.
            entry.GetTransform().SetSizeDelta({0, 120});
            Sliced(entry, {1, 1, 1, 0.9f});
            Place(entry, "Icon", {0, 0.5f, 0, 0.5f}, {90, 90}, {0, 0.5f}).AddComponent<Image>().SetSprite(Sprite::Named(i % 2 ? "gem" : "star"));
            // Rows 0, 3, 6 and 9 take the text with colour and sprite tags, the others the one
            // with a bold tag, so rich text is part of the load.
            Text& title = Label(Place(entry, "Title", {0, 1, 1, 1}, {-140, 56}, {1, 1}), i % 3 ? "Daily <b>challenge</b>" : "Collect <color=#E0A000>stars</color> <sprite=13>", 38);
            title.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
            title.SetColor({0.15f, 0.18f, 0.3f});
            GameObject& bar = Place(entry, "Bar", {0, 0, 1, 0}, {-160, 26}, {1, 0});
            // Moved 20 in from the right edge. Being 160 narrower than the row, the bar starts 140
            // from the left, exactly where the title starts.
            bar.GetTransform().SetAnchoredPosition({-20, 18});
            bar.AddComponent<Image>().SetColor({0.85f, 0.87f, 0.9f});
            Image& fill = Stretch(bar, "Fill").AddComponent<Image>();
            fill.SetColor({0.25f, 0.65f, 1});
            fill.Type = ImageType::Filled;
            fill.Fill = FillMethod::Horizontal;
            // Ten different fill levels, from 0.1 in the first row to 1 in the last.
            fill.SetFillAmount(0.1f * static_cast<float>(i + 1));
        }

        GameObject& bar = Place(safe, "Bar", {0, 0, 1, 0}, {0, 180}, {0.5f, 0});
        bar.AddComponent<Image>().SetColor({0.07f, 0.09f, 0.16f});
        auto& buttons = bar.AddComponent<HorizontalLayoutGroup>();
        buttons.Padding = {20, 20, 16, 16};
        buttons.Spacing = 16;
        // The group sets both sizes of its children, so the buttons below are given none.
        buttons.ChildControlWidth = buttons.ChildControlHeight = true;
        // The two arrays are matched by index and must keep the same order and length.
        const char* icons[] = {"icon_undo", "icon_reroll", "icon_rotate", "icon_hammer", "icon_shake"};
        const char* names[] = {"Undo", "Reroll", "Rotate", "Hammer", "Shake"};
        for (int i = 0; i < 5; ++i) {
            GameObject& button = bar.CreateChild(names[i]);
            Sliced(button, {0.3f, 0.45f, 0.85f});
            Place(button, "Icon", {0.5f, 1, 0.5f, 1}, {70, 70}, {0.5f, 1}).AddComponent<Image>().SetSprite(Sprite::Named(icons[i]));
            Label(Place(button, "Name", {0, 0, 1, 0}, {0, 50}, {0.5f, 0}), names[i], 30).SetUpperCase(true);
        }

        // Decoration to round the screen off: sparkles and badges.
        for (int i = 0; widgets < 200; ++i) {
            // The loop starts with 63 widgets and 43 texts counted. The first seven sparkles carry
            // a badge, which brings the counts to 77 and 50; another 123 without one fill up to
            // exactly 200.
            GameObject& sparkle = Place(root, "Sparkle", {0, 0, 0, 0}, {36, 36}, {0.5f, 0.5f});
            sparkle.GetTransform().SetAnchoredPosition({60.f + static_cast<float>((i * 173) % 960), 420.f + static_cast<float>((i * 97) % 1000)});
            Image& star = sparkle.AddComponent<Image>();
            star.SetSprite(Sprite::Named("star"));
            star.SetColor({1, 1, 1, 0.6f});
            ++widgets;
            // The second test matters because the sparkle was just counted: a badge on the last
            // one would make 201.
            if (texts < 50 && widgets < 200) {
                Label(Place(sparkle, "Badge", {0.5f, 0.5f, 0.5f, 0.5f}, {120, 40}, {0.5f, 1}), "+" + std::to_string(10 * i), 28);
            }
        }
    }

    // The anchors rect is not a position and size: x and y are the lower anchor, width and height
    // the upper one. {0, 1, 1, 1} therefore means from (0, 1) to (1, 1), the whole top edge.
    GameObject& Place(GameObject& parent, const char* name, Rect anchors, Vector2 sizeDelta, Vector2 pivot) {
        GameObject& child = parent.CreateChild(name);
        Transform& t = child.GetTransform();
        t.SetAnchors({anchors.x, anchors.y}, {anchors.width, anchors.height});
        t.SetPivot(pivot);
        t.SetSizeDelta(sizeDelta);
        return child;
    }
    // Adds nothing to the widget count. Of the helpers only Sliced and Label do, so images added
    // directly are not part of it.
    GameObject& Stretch(GameObject& parent, const char* name) {
        GameObject& child = parent.CreateChild(name);
        child.GetTransform().StretchToParent();
        return child;
    }
    Image& Sliced(GameObject& object, Color color) {
        Image& image = object.AddComponent<Image>();
        image.SetSprite(Sprite::Named("panel"));
        image.Type = ImageType::Sliced;
        image.SetColor(color);
        ++widgets;
        return image;
    }
    Text& Label(GameObject& object, const std::string& value, float size) {
        Text& text = object.AddComponent<Text>();
        text.SetText(value);
        text.SetFontSize(size);
        ++widgets;
        ++texts;
        return text;
    }
    int Widgets() const { return widgets; }
    int Texts() const { return texts; }

    // Declared before the runtime, so that they outlive it on destruction; the runtime is given
    // the clock's address.
    SdlContext sdl;
    ManualClock clock;
    Runtime runtime{&clock};

private:
    // Initialised before the constructor's body runs, although declared last; the sparkle loop
    // there depends on both counts.
    int widgets = 0;
    int texts = 0;
};

void UiScreenUnchanged(benchmark::State& state) {
    UiScreen screen;
    SoftwareRenderer renderer(1080, 1920);
    SceneRenderer scene;
    // The first frames lay out, rasterise and cache; what is measured is the steady state.
    for (int i = 0; i < 3; ++i) scene.Render(screen.runtime, renderer, Color::Black());
    // The totals already include the warm-up frames, so they are noted here and subtracted after
    // the loop.
    size_t rebuildsBefore = LayoutRebuilder::RebuildCount(screen.runtime);
    size_t keptBefore = renderer.KeptFrames();
    for (auto _ : state) scene.Render(screen.runtime, renderer, Color::Black());
    state.counters["widgets"] = screen.Widgets();
    state.counters["texts"] = screen.Texts();
    state.counters["rebuilds"] = static_cast<double>(LayoutRebuilder::RebuildCount(screen.runtime) - rebuildsBefore);
    // Frames the renderer did not keep: if all of 1,000 iterations were kept, this is 0.
    state.counters["redrawn"] = static_cast<double>(state.iterations() - (renderer.KeptFrames() - keptBefore));
}
BENCHMARK(UiScreenUnchanged)->Unit(benchmark::kMillisecond);

// The same screen while a counter ticks every frame: one text laid out again,
// the header's row rebuilt, the rect around the counter drawn again.
void UiScreenCounterTicking(benchmark::State& state) {
    UiScreen screen;
    SoftwareRenderer renderer(1080, 1920);
    SceneRenderer scene;
    Text* counter = nullptr;
    // Keeps the first text found and passes over the rest. The pointer is used unchecked below,
    // relying on the screen having texts.
    for (Text* text : screen.runtime.FindObjectsOfType<Text>())
        if (!counter) counter = text;
    for (int i = 0; i < 3; ++i) scene.Render(screen.runtime, renderer, Color::Black());
    int64_t coins = 125400;
    for (auto _ : state) {
        // Counts up before formatting, so the first measured frame already differs from the 125400
        // the screen was built with.
        counter->SetText(NumberFormat::N0(++coins));
        scene.Render(screen.runtime, renderer, Color::Black());
    }
}
BENCHMARK(UiScreenCounterTicking)->Unit(benchmark::kMillisecond);

// The same screen drawn in full every frame, as a frame that changes all over is.
void UiScreenFullRedraw(benchmark::State& state) {
    UiScreen screen;
    SoftwareRenderer renderer(1080, 1920);
    SceneRenderer scene;
    for (int i = 0; i < 3; ++i) scene.Render(screen.runtime, renderer, Color::Black());
    for (auto _ : state) {
        // Must come before each render, since a single call ahead of the loop would affect only
        // the first frame.
        renderer.Invalidate();
        scene.Render(screen.runtime, renderer, Color::Black());
    }
}
BENCHMARK(UiScreenFullRedraw)->Unit(benchmark::kMillisecond);

// Only the layout pass of the unchanged screen: what "no layout work" costs.
void UiLayoutPassUnchanged(benchmark::State& state) {
    UiScreen screen;
    SoftwareRenderer renderer(1080, 1920);
    // Settles the layout first, so the loop meets a screen with nothing left to rebuild. The scene
    // renderer is needed only for this one frame.
    SceneRenderer().Render(screen.runtime, renderer, Color::Black());
    // Passing the result on keeps the compiler from dropping the call as unused.
    for (auto _ : state) benchmark::DoNotOptimize(LayoutRebuilder::Run(screen.runtime, &renderer));
}
BENCHMARK(UiLayoutPassUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
