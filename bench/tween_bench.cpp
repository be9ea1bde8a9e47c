/*
 * Measures the cost of 5,000 running tweens, once for the tween manager alone and once for a whole
 * runtime frame without drawing. TweenScene builds the objects and starts endless tweens on them,
 * either as single tweens or as 1,000 sequences of five. The first benchmark repeats by hand just
 * the clock, time and tween parts of a frame, then checks that no tween has dropped out.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int TweenCount = 5000;
constexpr Ticks Frame = 16667;

// A bare number to animate, so that the tween kind driven by a getter and a setter is measured
// too.
class Level : public Component {
public:
    float Value = 0;
};

// A screen of 5,000 images in 50 panels under a canvas root, each with one
// endless tween, so every frame moves all of them. The kinds are mixed as a
// busy play screen mixes them.
struct TweenScene {
    ManualClock Clock;
    Runtime Run{&Clock};

    explicit TweenScene(bool sequences) {
        Run.Scenes().Register(
            "Bench", [](Scene&) {}, 0);
        Run.Scenes().LoadScene("Bench");
        // The load needs a frame to take effect; the next line relies on an active scene being
        // there.
        Step();
        GameObject& root = Run.Scenes().ActiveScene()->CreateObject("Canvas");
        std::vector<GameObject*> items;
        for (int p = 0; p < 50; ++p) {
            GameObject& panel = root.CreateChild("Panel");
            for (int i = 0; i < TweenCount / 50; ++i) items.push_back(&panel.CreateChild("Item"));
        }
        const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce, Ease::InOutElastic};
        if (sequences) {
            // 1,000 looping sequences of five tweens each.
            for (int s = 0; s < TweenCount / 5; ++s) {
                // Each sequence takes a block of five neighbouring items and belongs to the first:
                // sequence 3 uses items 15 to 19.
                Sequence seq = Tweens::CreateSequence(*items[static_cast<size_t>(s * 5)]);
                for (int k = 0; k < 5; ++k) {
                    GameObject& o = *items[static_cast<size_t>(s * 5 + k)];
                    seq.Join(Tweens::AnchoredMove(o, {40.f * static_cast<float>(k), 20}, 0.8f).SetEase(eases[k]));
                }
                seq.SetLoops(-1, LoopType::Yoyo);
            }
            return;
        }
        for (int i = 0; i < TweenCount; ++i) {
            GameObject& o = *items[static_cast<size_t>(i)];
            // Lengths run from 0.5 to 0.999 seconds, so the tweens do not all turn round in the
            // same frame.
            float length = 0.5f + 0.001f * static_cast<float>(i % 500);
            Tween tween;
            switch (i % 5) {
            case 0: tween = Tweens::AnchoredMove(o, {100, 50}, length); break;
            case 1: tween = Tweens::Scale(o, 1.5f, length); break;
            case 2: tween = Tweens::Fade(o.AddComponent<Image>(), 0, length); break;
            case 3: tween = Tweens::RotateZ(o, 360, length); break;
            default: {
                Level& level = o.AddComponent<Level>();
                // Both functions hold a reference to the component, so it must live as long as the
                // tween; the scene's object owns it.
                tween = Tweens::Fill(
                    level, [&level] { return level.Value; }, [&level](float v) { level.Value = v; }, 1, length);
            }
            }
            // The ease follows the same remainder as the kind, so each kind keeps one ease:
            // scaling uses InOutSine.
            tween.SetEase(eases[i % 5]).SetLoops(-1, LoopType::Yoyo);
        }
    }

    void Step() {
        Clock.Advance(Frame);
        Run.RunFrame();
    }
};

void Verify(benchmark::State& state, TweenScene& scene) {
    // The manager is expected to count a sequence as one, whatever it contains: 1,000 with the
    // argument set, 5,000 without.
    if (TweenManager::For(scene.Run).ActiveCount() != static_cast<size_t>(state.range(0) ? TweenCount / 5 : TweenCount))
        state.SkipWithError("tweens stopped running");
}

// The tween step alone: 5,000 running tweens advanced by one frame.
void BM_TweenUpdateFiveThousand(benchmark::State& state) {
    TweenScene scene(state.range(0) != 0);
    scene.Step();
    TweenManager& manager = TweenManager::For(scene.Run);
    for (auto _ : state) {
        scene.Clock.Advance(Frame);
        // Takes over the clock's new time; without it the update would not see the frame's
        // advance.
        scene.Run.Time().BeginFrame();
        manager.Update();
    }
    Verify(state, scene);
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_TweenUpdateFiveThousand)->Arg(0)->Arg(1)->ArgName("sequences")->Unit(benchmark::kMicrosecond);

// A whole frame of the same screen (without drawing), for scale.
void BM_TweenFrameFiveThousand(benchmark::State& state) {
    TweenScene scene(false);
    scene.Step();
    for (auto _ : state) scene.Step();
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_TweenFrameFiveThousand)->Unit(benchmark::kMicrosecond);

} // namespace
