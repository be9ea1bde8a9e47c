#pragma once

namespace engine {
class GameObject;
}
class UICheckInternet;

// The no-connection cover: its own canvas over every screen, a dimmed layer
// that takes every tap, and the popup that says why.
class UICheckInternetBuilder {
public:
    static UICheckInternet& Build(engine::GameObject& root);
};
