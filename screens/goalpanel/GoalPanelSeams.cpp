/*
 * Routes the goal tracker's hook calls to the HUD, which is looked up again on each call, so
 * Install can run before a HUD exists. Without one, three of the calls are dropped, while a bee's
 * callback still runs.
 */
#include "screens/goalpanel/GoalPanelSeams.h"

#include "foundation/core/SceneObjects.h"
#include "play/goals/GoalHooks.h"
#include "screens/hud/IngameUI.h"

namespace {

// The scene's HUD, if it has one; never makes an empty facade.
IngameUI* Hud() {
    if (IngameUI* registered = IngameUI::Registered()) return registered;
    // Searched only when nothing is registered; the first live match is taken.
    auto found = SceneObjects::FindLive<IngameUI>();
    return found.empty() ? nullptr : found.front();
}

} // namespace

void GoalPanelSeams::Install() {
    GoalHooks::UpdateRequirements = [] {
        if (IngameUI* hud = Hud()) hud->UpdateRequirements();
    };
    GoalHooks::UpdateLadyBug = [](const std::string& goalId, engine::Vector3 from) {
        if (IngameUI* hud = Hud()) hud->UpdateLadyBug(goalId, from);
    };
    GoalHooks::UpdateBee = [](const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                              std::function<void()> arrived) {
        if (IngameUI* hud = Hud()) {
            hud->UpdateBee(hiveId, from, goalId, std::move(arrived));
            return;
        }
        // No HUD to fly the bee: the tracker's completion check still has to run.
        if (arrived) arrived();
    };
    GoalHooks::ShowSmallPointScoreEffect = [](int points, float x, float y) {
        if (IngameUI* hud = Hud()) hud->ShowSmallPointScoreEffect(points, {x, y, 0});
    };
}

// Clears the four hooks Install fills; a hook added there needs clearing here too.
void GoalPanelSeams::Reset() {
    GoalHooks::UpdateRequirements = nullptr;
    GoalHooks::UpdateLadyBug = nullptr;
    GoalHooks::UpdateBee = nullptr;
    GoalHooks::ShowSmallPointScoreEffect = nullptr;
}
