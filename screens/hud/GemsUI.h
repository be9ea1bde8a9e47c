#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "play/levels/LevelupSystem.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

// The strip of gems waiting to be earned at the current inner level.
class GemsUI : public engine::Component {
public:
    std::vector<engine::Weak<engine::Image>> gems;
    std::vector<engine::Weak<engine::GameObject>> notes;

    static constexpr float PopSeconds = 0.5f;

    void CreateNewGems(std::vector<LevelupSystem::GemData>& data);
};
