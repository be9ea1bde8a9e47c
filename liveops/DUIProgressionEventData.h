#pragma once

#include "liveops/DUIData.h"
#include "liveops/DUITemplateId.h"
#include "liveops/DynamicUIGroup.h"

#include <string>

// The data of the progression popup (a goal with progress, a claim and a go button): template "ProgressionEvent".
class DUIProgressionEventData : public DUIData {
public:
    using DUIData::DUIData;

    std::string Title;
    std::string SubTitle;
    int CurrentProgress = 0;
    int GoalProgress = 0;
    // 0 while the goal is open, 1 once it is reached.
    int EventState = 0;

    std::type_index GetDynamicUIGroupType() const override {
        return DynamicUIGroup::PopupTypeFor(InGameEvents::DUITemplateId::ProgressionEvent);
    }
};
