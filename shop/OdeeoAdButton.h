#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

// Where the audio ad's icon belongs on a screen: once the audio-ad SDK is up,
// the icon placement is pinned to `rect` (bottom left, sized with it) inside
// `canvas`. Ad removal is the integration's business, not this button's.
class OdeeoAdButton : public engine::Component {
public:
    engine::Weak<engine::Canvas> canvas;
    engine::Weak<engine::GameObject> rect;

    bool IsLinked() const { return linked; }

protected:
    void Start() override { StartRoutine(LinkWhenReady()); }

private:
    engine::Routine LinkWhenReady();

    bool linked = false;
};
