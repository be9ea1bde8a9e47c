#pragma once

#include "engine/core/Object.h"
#include "foundation/core/Corvend/Singleton.h"
#include "shell/pool/PoolItem.h"
#include "shell/pool/PoolItemTemplate.h"

#include <any>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The play scene's named object pools. Pools are built when the scene starts
// (or at the first request, whichever comes first); a request takes the next
// free instance from the pool's cursor and grows the pool by one when the
// search runs past its end.
class PoolManager : public Corvend::Singleton<PoolManager> {
public:
    struct Pool {
        // Instances made when the pool starts; the pool may grow beyond it.
        int maxInstance = 0;
        PoolItemTemplate itemTemplate;
        engine::Weak<engine::GameObject> container;
        // Every instance, in the order made.
        std::vector<engine::Weak<PoolItem>> elements;
        // Where the next search starts.
        int index = 0;
    };

    // Where every pool makes its instances; the manager's own object when unset.
    engine::Weak<engine::GameObject> parent;
    // Scene data: set before the scene starts.
    std::vector<Pool> pools;
    // Pool id to its place in `pools`, filled at start; the first pool of an id wins.
    std::map<std::string, size_t> poolsHandler;

    // The next free instance of the pool, hidden unless its OnSpawn shows it;
    // null (logged) when there is no such pool. Show or move it at once,
    // before asking the same pool again.
    PoolItem* Spawn(const std::string& poolId, const std::any& config = {});
    template <class T>
    T* Spawn(const std::string& poolId, const std::any& config = {}) {
        return dynamic_cast<T*>(Spawn(poolId, config));
    }

    const Pool* FindPool(const std::string& poolId) const;

protected:
    void Start() override;

private:
    void InitPools();
    PoolItem* CreateInstance(Pool& pool);
    static bool IsBusy(const engine::Weak<PoolItem>& element);

    bool poolsBuilt = false;
};
