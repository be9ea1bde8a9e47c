/*
 * Sets up the pools that creature views are spawned from and sends bees out of them. Register
 * picks the ladybug kinds, from the caller or from the loaded puzzles, and AddPool pairs each pool
 * id with a template whose builder lives in CreatureViews. FlyBee later spawns from the bee pool
 * by the same id.
 */
#include "play/creatures/CreaturePools.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "play/creatures/Bee.h"
#include "play/creatures/CreatureViews.h"
#include "play/levels/LevelDesign.h"
#include "shell/pool/PoolManager.h"

#include <algorithm>

namespace {

void AddPool(PoolManager& pools, const std::string& id, int instances, engine::TemplateBuilder build) {
    // An id that is already pooled keeps its existing entry and instance count, so registering
    // twice adds nothing.
    const bool pooled = std::any_of(pools.pools.begin(), pools.pools.end(),
                                    [&](const PoolManager::Pool& pool) { return pool.itemTemplate.id == id; });
    if (pooled) return;
    const std::string name = CreaturePools::TemplateName(id);
    engine::Templates& templates = pools.GetRuntime().Templates();
    // Templates belong to the runtime and pools to the manager, so another manager on the same
    // runtime finds the name taken and reuses it.
    if (!templates.Exists(name)) templates.Register(name, std::move(build));
    PoolManager::Pool pool;
    pool.maxInstance = instances;
    pool.itemTemplate = {id, name};
    pools.pools.push_back(std::move(pool));
}

} // namespace

std::string CreaturePools::TemplateName(const std::string& poolId) { return "Creature." + poolId; }

std::vector<std::string> CreaturePools::LadyBugKinds() {
    // Starting with the default means the list is never empty and a puzzle naming that kind adds
    // no duplicate.
    std::vector<std::string> kinds{DefaultLadyBugKind};
    for (const LevelDesign::PuzzleData& puzzle : LevelDesign::LevelDesign::Instance().Puzzles) {
        if (!puzzle.LadyBugModeConfig || !puzzle.LadyBugModeConfig->LadyBugs) continue;
        for (const LevelDesign::LadyBugConfig& bug : *puzzle.LadyBugModeConfig->LadyBugs)
            if (!bug.Id.empty() && std::find(kinds.begin(), kinds.end(), bug.Id) == kinds.end())
                kinds.push_back(bug.Id);
    }
    return kinds;
}

void CreaturePools::Register(PoolManager& pools, std::vector<std::string> ladyBugKinds) {
    if (ladyBugKinds.empty()) ladyBugKinds = LadyBugKinds();
    AddPool(pools, HivePoolId, HiveInstances, [](engine::GameObject& root) { CreatureViews::BuildHive(root); });
    AddPool(pools, BeePoolId, BeeInstances, [](engine::GameObject& root) { CreatureViews::BuildBee(root); });
    for (const std::string& kind : ladyBugKinds)
        AddPool(pools, kind, LadyBugInstances,
                [kind](engine::GameObject& root) { CreatureViews::BuildLadyBug(root, kind); });
}

bool CreaturePools::FlyBee(engine::Vector3 from, engine::Vector3 to, std::function<void()> landed) {
    PoolManager* pools = PoolManager::Instance();
    Bee* bee = pools != nullptr ? pools->Spawn<Bee>(BeePoolId) : nullptr;
    if (bee == nullptr) {
        if (landed) landed();
        return false;
    }
    bee->Move(from, to, std::move(landed));
    return true;
}
