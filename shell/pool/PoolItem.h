#pragma once

#include "engine/scene/Component.h"

#include <any>
#include <string>

// Base of everything handed out by the PoolManager. An instance is made once,
// lent out by Spawn and given back by itself when it is done; it is never
// destroyed during play.
class PoolItem : public engine::Component {
public:
    // The id of the pool it belongs to.
    std::string id;

    // Once, right after the instance was made.
    virtual void Init() = 0;
    // Each time it is handed out; no caller passes a config today.
    virtual void OnSpawn(const std::any& config) = 0;
    // Busy: not to be handed out.
    virtual bool IsOnUsed() const = 0;
    virtual void ReturnPool() = 0;
};
