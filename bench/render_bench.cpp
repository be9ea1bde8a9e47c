/*
 * Measures how long the software renderer takes to draw a 1080 x 1920 screen of 500 picture tiles
 * and 100 labels. Each benchmark builds a BenchScene, which writes its tile picture to a temporary
 * file and places its objects by index arithmetic, so each run draws the same layout. The loops
 * then change a few properties and call SceneRenderer directly; no runtime frame is run and the
 * clock stands still. One benchmark lets the renderer keep what did not change, the other two
 * invalidate it before each frame.
 */
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;

constexpr const char* TileSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
    "<rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"10\" fill=\"#3d8bff\" stroke=\"#1b4fa0\" stroke-width=\"4\"/>"
    "<rect x=\"10\" y=\"8\" width=\"44\" height=\"14\" rx=\"6\" fill=\"#ffffff\" fill-opacity=\"0.35\"/></svg>";

// Labels a game frame shows: scores, counters, captions.
const std::array<const char*, 24> LabelTexts = {
    "Score",  "Best",     "1234",     "98 765", "Level 12", "Play",   "Shop",     "Settings",
    "x3",     "Combo!",   "Great!",   "+250",   "0",        "Coins",  "Goals",    "Rotate",
    "Undo",   "Bomb",     "Hammer",   "12:45",  "New!",     "Daily",  "Continue", "Free"};

const std::array<Color, 3> Tints = {Color{1, 0.4f, 0.3f}, Color{0.5f, 1, 0.5f}, Color{1, 1, 1, 0.5f}};

const std::array<Color, 3> LabelColors = {Color::White(), Color{1, 0.85f, 0.2f}, Color{0.2f, 0.25f, 0.4f}};

struct BenchScene {
    BenchScene() {
        // The process id keeps two processes from sharing the file. Scenes within one process do
        // share the path, so only one may live at a time: the first to be destroyed deletes the
        // picture.
        svgPath = (std::filesystem::temp_directory_path() / ("tilvaro-render-bench-" + std::to_string(::getpid()) + ".svg")).string();
        // The unnamed stream closes at the end of this statement, so the picture is complete on
        // disk before a sprite refers to it.
        std::ofstream(svgPath) << TileSvg;

        GameObject& root = runtime.Scenes().PersistentScene().CreateObject("Canvas");
        root.AddComponent<Canvas>();
        for (int i = 0; i < 500; ++i) {
            GameObject& tile = root.CreateChild("Tile");
            Transform& t = tile.GetTransform();
            t.SetAnchors({0, 0}, {0, 0});
            float size = 48.f + static_cast<float>((i * 37) % 65); // 48..112 units, 1.6 screens in all
            t.SetSizeDelta({size, size});
            // Spreads the tiles without randomness, x from 40 to 1039 and y from 60 to 1859. Tile
            // 11 gets 1067 % 1000 + 40 = 107 and 671 + 60 = 731.
            t.SetAnchoredPosition({static_cast<float>((i * 97) % 1000) + 40, static_cast<float>((i * 61) % 1800) + 60});
            Image& image = tile.AddComponent<Image>();
            image.SetSprite(svgPath);
            // A fifth carry a steady tint (block colours, greyed-out states).
            if (i % 5 == 1) image.SetColor(Tints[(i / 5) % Tints.size()]);
            // Ten tiles turn and ten others fade. Their indices leave 2 and 3 when divided by 5,
            // the tinted ones 1, so fading does not overwrite a tint.
            if (i % 50 == 2) turning.push_back(&t);
            if (i % 50 == 3) fading.push_back(&image);
            tiles.push_back(&image);
        }
        for (int i = 0; i < 100; ++i) {
            GameObject& label = root.CreateChild("Label");
            Transform& t = label.GetTransform();
            t.SetAnchors({0, 0}, {0, 0});
            t.SetSizeDelta({300, 80});
            t.SetAnchoredPosition({static_cast<float>((i * 131) % 780) + 150, static_cast<float>((i * 89) % 1760) + 80});
            Text& text = label.AddComponent<Text>();
            text.SetFontSize(i % 3 == 0 ? 56.f : 36.f);
            text.SetBold(i % 4 == 0);
            text.SetColor(LabelColors[i % LabelColors.size()]);
            labels.push_back(&text);
        }
    }
    ~BenchScene() {
        std::error_code ignored;
        std::filesystem::remove(svgPath, ignored);
    }

    // What changes between frames: labels, to texts seen before; a few tiles
    // in the middle of turning and fading animations.
    void Animate(int frame) {
        // The texts shift by one place every ten frames: label 0 reads entry 0 in frames 0 to 9,
        // then entry 1.
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(LabelTexts[(i + frame / 10) % LabelTexts.size()]);
        for (Transform* t : turning) t->SetLocalEulerAngles({0, 0, static_cast<float>(frame % 90) + 1});
        for (Image* image : fading) image->SetColor({1, 1, 1, 0.2f + static_cast<float>(frame % 60) / 100});
    }

    SdlContext sdl;
    // The runtime is given the clock's address, so the clock is declared first and destroyed after
    // it. The pointer lists below own nothing; they refer to objects in the runtime's scene.
    ManualClock clock;
    Runtime runtime{&clock};
    std::string svgPath;
    std::vector<Text*> labels;
    std::vector<Image*> tiles;
    std::vector<Transform*> turning;
    std::vector<Image*> fading;
};

void RenderFrame1080x1920(benchmark::State& state) {
    BenchScene bench;
    SoftwareRenderer renderer(1080, 1920);
    SceneRenderer scene;
    int frame = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        bench.Animate(frame++);
        // Only the drawing falls inside this stopwatch. The time the framework reports also
        // includes Animate and the bookkeeping.
        const auto start = std::chrono::steady_clock::now();
        scene.Render(bench.runtime, renderer, {0.08f, 0.1f, 0.16f});
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["sprites"] = static_cast<double>(bench.tiles.size());
    state.counters["labels"] = static_cast<double>(bench.labels.size());
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        // With an even count this is the upper of the two middle values: of 10 frames, the sixth
        // fastest.
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["max_ms"] = frames.back();
    }
    state.SetLabel("target: median <= 5 ms");
}
BENCHMARK(RenderFrame1080x1920)->Unit(benchmark::kMillisecond);

// The same frames drawn whole every time, as after a scene change or a resize.
void RenderFrameWhole1080x1920(benchmark::State& state) {
    BenchScene bench;
    SoftwareRenderer renderer(1080, 1920);
    SceneRenderer scene;
    int frame = 0;
    for (auto _ : state) {
        bench.Animate(frame++);
        renderer.Invalidate();
        scene.Render(bench.runtime, renderer, {0.08f, 0.1f, 0.16f});
    }
}
BENCHMARK(RenderFrameWhole1080x1920)->Unit(benchmark::kMillisecond);

// The scene change's cover: a picture rasterised at 420 x 420 units and drawn
// six times larger, half transparent, over a full screen; most of it lies off
// screen, and only what shows may cost.
void RenderScaledCover1080x1920(benchmark::State& state) {
    BenchScene bench;
    GameObject& cover = bench.runtime.Scenes().PersistentScene().CreateObject("Cover");
    cover.AddComponent<Canvas>().SetSortOrder(10);
    GameObject& picture = cover.CreateChild("Picture");
    picture.GetTransform().SetSizeDelta({420, 420});
    // The scale makes the picture 2520 units a side, while its own size stays 420.
    picture.GetTransform().SetLocalScale({6, 6, 1});
    Image& image = picture.AddComponent<Image>();
    image.SetSprite(bench.svgPath);
    SoftwareRenderer renderer(1080, 1920);
    SceneRenderer scene;
    int frame = 0;
    for (auto _ : state) {
        // The opacity climbs from 0.5 to 0.99 over 50 frames and starts over.
        image.SetColor({1, 1, 1, 0.5f + static_cast<float>(frame++ % 50) / 100});
        renderer.Invalidate();
        scene.Render(bench.runtime, renderer, {0.08f, 0.1f, 0.16f});
    }
}
BENCHMARK(RenderScaledCover1080x1920)->Unit(benchmark::kMillisecond);

} // namespace
