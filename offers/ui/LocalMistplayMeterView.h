#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace sdk {
class LocalMistplay;
}

// What the local loyalty SDK draws above the game: its floating meter sticker
// and its milestone screen with Install and Later, on a canvas of its own that
// stays across scene loads. Taps go back to the stand-in, which turns them
// into the SDK's events.
class LocalMistplayMeterView : public engine::Component {
public:
    static constexpr int SortOrder = 900;
    static constexpr float StickerSize = 120;

    // Shows what the stand-in says shows, building the view on first use.
    static void Present(sdk::LocalMistplay& sdk);

    engine::GameObject* Sticker() const { return sticker.Get(); }
    engine::GameObject* Milestone() const { return milestone.Get(); }

private:
    static LocalMistplayMeterView& Build(engine::Runtime& runtime);
    void Apply(sdk::LocalMistplay& sdk);

    std::weak_ptr<sdk::LocalMistplay> stand;
    engine::Weak<engine::GameObject> sticker;
    engine::Weak<engine::GameObject> milestone;
};
