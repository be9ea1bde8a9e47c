/*
 * Answers the back key by invoking the click of the top-most marked button that a tap could reach.
 * Update looks for a target only when GetBackDown reports a press. Target then casts a ray at the
 * centre of each marked, interactable button and keeps the best hit. The choice is not cached, so
 * each press sees the current screen.
 */
#include "shell/input/BackKeyHandler.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "shell/input/InputManager.h"
#include "shell/input/UIBackKeyTarget.h"

#include <tuple>

namespace Corvend {

namespace {

engine::Vector2 Centre(const engine::Transform& transform) {
    engine::Vector2 corners[4];
    transform.WorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

// A ray can hit a child, such as a label, so the walk goes up the parents to see whether the
// target holds it.
bool IsWithin(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::GameObject* object = hit; object != nullptr; object = object->Parent())
        if (object == &target) return true;
    return false;
}

} // namespace

engine::Button* BackKeyHandler::Target() const {
    engine::Runtime& runtime = GetRuntime();
    engine::EventSystem* system = engine::EventSystem::Current(runtime);
    if (system == nullptr || !InputManager::isTouchAvailable) return nullptr;
    engine::Button* best = nullptr;
    std::tuple<int, int> bestOrder{};
    for (UIBackKeyTarget* marker : runtime.FindObjectsOfType<UIBackKeyTarget>()) {
        engine::GameObject& object = marker->GetGameObject();
        engine::Button* button = object.GetComponent<engine::Button>();
        if (button == nullptr || !button->IsInteractable()) continue;
        // Only what a tap would reach: a popup's backdrop keeps the screen's own back out of play.
        const std::vector<engine::RaycastResult> hits = system->RaycastAll(Centre(object.GetTransform()));
        if (hits.empty() || !IsWithin(hits.front().Get(), object)) continue;
        // Sort order counts first and depth breaks ties: (10, 2) beats (3, 9). On equal pairs the
        // first one found stays.
        const std::tuple<int, int> order{hits.front().SortOrder, hits.front().Depth};
        if (best == nullptr || order > bestOrder) {
            best = button;
            bestOrder = order;
        }
    }
    return best;
}

void BackKeyHandler::Update() {
    if (!engine::Input::Of(GetRuntime()).GetBackDown()) return;
    if (engine::Button* button = Target()) button->OnClick.Invoke();
}

} // namespace Corvend
