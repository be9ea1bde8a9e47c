#pragma once

namespace engine {
class GameObject;
}

// The template of the in-app message view: its own canvas over every screen,
// the fading group, the modal text layout and the image-only layout.
class FIAMPopupBuilder {
public:
    static void Build(engine::GameObject& root);
};
