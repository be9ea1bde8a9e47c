/*
 * Sets the bomb icon and starting amount from a collect config; null or another type changes
 * nothing.
 */
#include "screens/goalpanel/TimeBombRequirements.h"

void TimeBombRequirements::SetData(const LevelDesign::ModeConfigData* config) {
    const auto* collect = dynamic_cast<const LevelDesign::CollectModeConfigData*>(config);
    if (collect == nullptr) return;
    SetIcon("TimeBomb");
    Show(collect->GetAmountNeedToCollect());
}
