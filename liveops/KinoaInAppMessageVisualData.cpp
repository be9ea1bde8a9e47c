/*
 * Derives from a message what its event shows and drives the matching popup group. The group
 * belongs to the scene, so it is held weakly and found again on demand.
 */
#include "liveops/KinoaInAppMessageVisualData.h"

#include "liveops/DUIData.h"
#include "liveops/DynamicUIGroup.h"
#include "liveops/InGameEventUtils.h"

namespace InGameEvents {

KinoaInAppMessageVisualData::KinoaInAppMessageVisualData(const sdk::InAppMessage& message) { UpdateVisualData(message); }

void KinoaInAppMessageVisualData::UpdateVisualData(const sdk::InAppMessage& message) {
    // Must come before the replacement below, while the old data can still be reached; a popup may
    // go on holding it.
    if (auto old = std::dynamic_pointer_cast<::DUIData>(DUIData)) old->Superseded = true;
    MenuButtonVisualData = InGameEventUtils::CreateEventMenuButtonVisualData(message);
    DUIData = InGameEventUtils::CreateDynamicUIGroupData(message);
    // The new data may be of another group type, so the group found earlier cannot be reused.
    dynamicUIGroup = {};
    if (DUIData) GetDynamicUIGroup();
}

DynamicUIGroup* KinoaInAppMessageVisualData::GetDynamicUIGroup() {
    if (!DUIData) return nullptr;
    if (DynamicUIGroup* group = dynamicUIGroup.Get()) return group;
    DynamicUIGroup* group = DynamicUIGroup::Find(DUIData->GetDynamicUIGroupType());
    dynamicUIGroup = engine::Weak<DynamicUIGroup>(group);
    return group;
}

bool KinoaInAppMessageVisualData::Show() {
    DynamicUIGroup* group = GetDynamicUIGroup();
    if (!DUIData || group == nullptr) return true;
    if (group->IsDisplaying()) return group->EventId() == DUIData->GetEventId();
    group->Show(DUIData, nullptr);
    return true;
}

void KinoaInAppMessageVisualData::Hide() {
    // Uses only the group already found; hiding does not trigger a new lookup.
    if (DynamicUIGroup* group = dynamicUIGroup.Get()) group->Hide();
}

} // namespace InGameEvents
