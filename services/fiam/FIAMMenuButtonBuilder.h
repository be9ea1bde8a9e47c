#pragma once

namespace engine {
class GameObject;
}

// The template of one home-screen campaign button: a round button with the
// campaign's icon over a default one, and the countdown pill under it.
class FIAMMenuButtonBuilder {
public:
    static constexpr float Side = 130;
    // The button with its countdown under it, as the panel's column lays it out.
    static constexpr float SlotHeight = 190;

    static void Build(engine::GameObject& root);
    // The panel's column under `parent`: its centre's x, its top edge and height (reference units).
    static engine::GameObject& BuildPanel(engine::GameObject& parent, float x, float top, float height);
};
