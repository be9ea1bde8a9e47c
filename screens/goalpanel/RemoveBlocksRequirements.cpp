#include "screens/goalpanel/RemoveBlocksRequirements.h"

#include "play/levels/RemoveBlockModeConfig.h"

void RemoveBlocksRequirements::SetData(const LevelDesign::ModeConfigData* config) {
    // The icon is the same for every remove-blocks goal, so it is set whatever came.
    SetIcon("BlockCollect");
    const auto* blocks = dynamic_cast<const LevelDesign::RemoveBlockModeConfig*>(config);
    if (blocks == nullptr) return;
    Show(blocks->GetAmountNeedToCollect());
}
