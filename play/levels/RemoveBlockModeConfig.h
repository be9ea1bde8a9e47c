/*
 * Presents a list of blocks to collect as one goal, with a summed amount and a fixed text for both
 * tag and requirement id.
 */
#pragma once

#include "play/levels/BlockConfig.h"
#include "play/levels/ModeConfigData.h"

#include <optional>
#include <vector>

namespace LevelDesign {

class RemoveBlockModeConfig : public CollectModeConfigData {
public:
    std::optional<std::vector<BlockConfig>> Blocks;

    int GetAmountNeedToCollect() const override;
    std::string GetSpriteTag() const override { return "BlockCollect"; }
    std::string GetRequirementId() const override { return "BlockCollect"; }
};

} // namespace LevelDesign
