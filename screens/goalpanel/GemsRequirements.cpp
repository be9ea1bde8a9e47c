/*
 * Starts a countdown for one gem design, turning its design id into a block id and that into the
 * icon's sprite tag.
 */
#include "screens/goalpanel/GemsRequirements.h"

#include "foundation/utils/Utils.h"
#include "play/levels/GemConfig.h"
#include "play/levels/GemDesignIds.h"

void GemsRequirements::SetData(const LevelDesign::ModeConfigData* config) {
    const auto* gem = dynamic_cast<const LevelDesign::GemConfig*>(config);
    if (gem == nullptr) return;
    GemID = gem->Id;
    SetIcon(Utils::GetBlockSpriteTagUI(GemDesignIds::ToBlockID(gem->Id)));
    Show(gem->Amount);
}
