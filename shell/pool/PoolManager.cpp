/*
 * Builds pools of scene objects by id and lends out their instances. InitPools maps ids to places
 * in the pool list and fills the pools through CreateInstance; Spawn looks the id up, moves the
 * pool's cursor past busy instances and makes a new one at the end of the list. Nothing is handed
 * back here: an instance's own IsOnUsed tells a later search whether it is free.
 */
#include "shell/pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

void PoolManager::Start() {
    if (!poolsBuilt) InitPools();
}

void PoolManager::InitPools() {
    // Set before the loop, so a Spawn made while instances are being set up does not start a
    // second build.
    poolsBuilt = true;
    poolsHandler.clear();
    for (size_t i = 0; i < pools.size(); ++i) {
        Pool& pool = pools[i];
        const std::string& poolId = pool.itemTemplate.id;
        if (poolsHandler.count(poolId) > 0) {
            engine::Log::Error("Duplicate pool id: " + poolId);
            continue;
        }
        poolsHandler[poolId] = i;
        pool.container = parent;
        pool.elements.clear();
        pool.index = 0;
        for (int n = 0; n < pool.maxInstance; ++n) CreateInstance(pool);
    }
}

PoolItem* PoolManager::CreateInstance(Pool& pool) {
    engine::GameObject* container = pool.container.Get();
    if (container == nullptr) container = &GetGameObject();
    engine::GameObject* object = GetRuntime().Templates().Instantiate(pool.itemTemplate.templateName, container);
    if (object == nullptr) return nullptr;
    PoolItem* item = object->GetComponent<PoolItem>();
    if (item == nullptr) {
        engine::Log::Error("[PoolManager] CreateInstance: template '" + pool.itemTemplate.templateName +
                           "' has no PoolItem on its root");
        GetRuntime().Destroy(*object);
        return nullptr;
    }
    item->id = pool.itemTemplate.id;
    item->Init();
    object->GetTransform().SetLocalPosition({0, 0, 0});
    // A PooledEffect is busy while its object is active, so hiding the new instance is what makes
    // it free to lend.
    object->SetActive(false);
    pool.elements.emplace_back(item);
    return item;
}

bool PoolManager::IsBusy(const engine::Weak<PoolItem>& element) {
    // An instance destroyed from outside can never be lent again.
    const PoolItem* item = element.Get();
    return item == nullptr || item->IsDestroying() || item->IsOnUsed();
}

PoolItem* PoolManager::Spawn(const std::string& poolId, const std::any& config) {
    if (!poolsBuilt) InitPools();
    auto found = poolsHandler.find(poolId);
    if (found == poolsHandler.end() || found->second >= pools.size()) {
        engine::Log::Error("Object with id: " + poolId + " is not exists in pool");
        return nullptr;
    }
    Pool& pool = pools[found->second];
    const int count = static_cast<int>(pool.elements.size());
    while (pool.index < count && IsBusy(pool.elements[static_cast<size_t>(pool.index)])) ++pool.index;
    PoolItem* chosen = nullptr;
    if (pool.index < count) {
        chosen = pool.elements[static_cast<size_t>(pool.index)].Get();
    } else {
        // With 3 instances and the cursor at 1, finding 1 and 2 busy brings it to 3: a fourth is
        // made, and the next search starts again from 0.
        pool.index = 0;
        chosen = CreateInstance(pool);
        if (chosen == nullptr) return nullptr;
    }
    chosen->OnSpawn(config);
    return chosen;
}

// Unlike Spawn this does not build the pools, so before the build it finds nothing and gives null.
const PoolManager::Pool* PoolManager::FindPool(const std::string& poolId) const {
    auto found = poolsHandler.find(poolId);
    return found == poolsHandler.end() || found->second >= pools.size() ? nullptr : &pools[found->second];
}
