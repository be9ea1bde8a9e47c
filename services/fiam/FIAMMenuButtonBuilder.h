#pragma once

namespace engine {
class GameObject;
}

// The template of one home-screen campaign button: a round button with the
// campaign's icon over a default one, and the countdown pill under it.
class FIAMMenuButtonBuilder {
public:
    static constexpr float Side = 150;
    // The button with its countdown under it, as the panel's column lays it out.
    static constexpr float SlotHeight = 220;

    static void Build(engine::GameObject& root);
    // The panel's column under `parent`, centred at `centre` (reference units).
    static engine::GameObject& BuildPanel(engine::GameObject& parent, float x, float top, float height);
};
