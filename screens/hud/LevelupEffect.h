#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

#include <functional>

namespace engine {
class Animator;
class Text;
} // namespace engine

// The inner-level-up animation of the classic panel: the old number gives way
// to the new one, then the effect hides itself.
class LevelupEffect : public engine::Component {
public:
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Text> level;
    engine::Weak<engine::Text> prevLevel;
    float animDuration = 0;

    static constexpr const char* RoutineName = "LevelupEffect";

    void Show(int value, std::function<void()> onCompleted = {});

    bool IsPlaying() const { return playing; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine WaitAndHide();
    // Hides the effect and calls what waited for its end.
    void Finish();

    // A level-up may play before the effect's first frame; starting must not cut it off.
    bool playing = false;
    std::function<void()> pending;
};
