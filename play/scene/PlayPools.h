#pragma once

namespace engine {
class GameObject;
class Templates;
} // namespace engine

class PoolManager;

// The play scene's object pools: the cells' bursts and flying pieces, the gem
// bonus, the hammer, and the hives, bees and lady bugs. The HUD adds its own
// score effects to the same manager.
class PlayPools {
public:
    static constexpr int BurstInstances = 18;
    static constexpr int FlyingInstances = 6;

    // Makes the manager under `parent` (its instances are drawn there) with every pool.
    static PoolManager& Build(engine::GameObject& parent);
    static void RegisterTemplates(engine::Templates& templates);
    // Adds a pool unless the manager has one of that id already.
    static void AddPool(PoolManager& pools, const char* id, const char* templateName, int instances);
};
