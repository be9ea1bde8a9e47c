/*
 * Keeps one event and one subscription id, so stop listening before listening again, or the first
 * id is lost.
 */
#include "play/shapes/ShapeRowWiring.h"

void ShapeRowWiring::Listen(engine::Event<>& placed, std::function<void()> onPlaced) {
    event = &placed;
    subscription = placed.Add(std::move(onPlaced));
}

void ShapeRowWiring::StopListening() {
    if (event != nullptr) event->Remove(subscription);
    subscription = 0;
}
