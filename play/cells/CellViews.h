#pragma once

namespace engine {
class GameObject;
}
class Block;

// Gives a cell object its special views, built in code: the effect layer, the
// bomb, the star and the score-multiplier marker, each wired into `cell`.
class CellViews {
public:
    static void AddTo(engine::GameObject& root, Block& cell);

    // Lengths of the stand-in animations, in seconds.
    static constexpr float BombIdleLength = 1.2f;
    static constexpr float BombExplodeLength = 0.6f;
    static constexpr float BombCountdownLength = 0.6f;
    // Where in the countdown the new number shows.
    static constexpr float BombCountdownEventTime = 0.25f;
    static constexpr float StarAppearLength = 0.4f;
    static constexpr float StarIdleLength = 1.5f;
    static constexpr float StarExplodeLength = 0.5f;
    static constexpr float MarkerClearLength = 0.4f;
    static constexpr float MarkerDisappearLength = 0.3f;
};
