/*
 * Names DynamicUIGroup as DUIData's group type; typeid needs the complete class.
 */
#include "liveops/DUIData.h"

#include "liveops/DynamicUIGroup.h"

std::type_index DUIData::GetDynamicUIGroupType() const { return std::type_index(typeid(DynamicUIGroup)); }
