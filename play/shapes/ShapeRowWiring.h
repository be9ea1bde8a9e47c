#pragma once

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>

// What the game's and the tutorial's rows of offered shapes share: the fit
// checker found or added when the row wakes, and the shape-placed listener the
// row holds while it is enabled.
class ShapeRowWiring {
public:
    // The checker given, else the row object's own, else a new one on it.
    template <class Checker>
    static Checker* CheckerOf(engine::GameObject& row, Checker* given) {
        if (given == nullptr) given = row.GetComponent<Checker>();
        if (given == nullptr) given = &row.AddComponent<Checker>();
        return given;
    }

    void Listen(engine::Event<>& placed, std::function<void()> onPlaced);
    void StopListening();

private:
    engine::Event<>* event = nullptr;
    uint64_t subscription = 0;
};
