/*
 * Starts the countdown at the config's AmountRequired under the "Star" icon; a config of another
 * kind changes nothing.
 */
#include "screens/goalpanel/CollectStarRequirements.h"

#include "play/levels/CollectStarModeConfig.h"

void CollectStarRequirements::SetData(const LevelDesign::ModeConfigData* config) {
    const auto* stars = dynamic_cast<const LevelDesign::CollectStarModeConfig*>(config);
    if (stars == nullptr) return;
    SetIcon("Star");
    Show(stars->AmountRequired);
}
