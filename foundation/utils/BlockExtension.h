#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <vector>

class BlockExtension {
public:
    // The average world position of a group of cells (any components); the zero
    // vector, with an error, for an empty group.
    template <class TBlock>
    static engine::Vector3 GetCenterPosition(const std::vector<TBlock*>& blocks) {
        if (blocks.empty()) {
            engine::Log::Error("Block group is empty");
            return engine::Vector3::Zero();
        }
        engine::Vector3 sum = engine::Vector3::Zero();
        for (const TBlock* block : blocks) sum = sum + block->GetTransform().Position();
        return sum * (1.f / static_cast<float>(blocks.size()));
    }
};
