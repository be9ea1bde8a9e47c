#pragma once

#if TILVARO_DEVELOPER

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class Cheat;
class HiddenButton;

// The developer panel and its hidden entry, in canvas reference units (1080 x
// 1920). They exist only in developer builds: call under #if TILVARO_DEVELOPER.
class DeveloperBuilder {
public:
    struct Parts {
        Cheat* Panel = nullptr;
        HiddenButton* Hidden = nullptr;
    };

    static constexpr int HiddenTaps = 5;
    // The hidden button's centre from its parent's centre: the top-left corner.
    static constexpr engine::Vector2 HiddenCentre{-450, 860};

    // The panel (closed) at the end of `popups`, and the hidden button that
    // opens it through Cheat::Show, at the end of `content`.
    static Parts AddAll(engine::GameObject& content, engine::GameObject& popups);

    static Cheat& BuildCheat(engine::GameObject& parent);
    // An invisible square that opens `panel` on the fifth quick tap, while the remote flag allows.
    static HiddenButton& BuildHiddenButton(engine::GameObject& parent, Cheat& panel,
                                           engine::Vector2 offset = HiddenCentre);
};

#endif
