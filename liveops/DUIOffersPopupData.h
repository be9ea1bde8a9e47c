#pragma once

#include "liveops/DUIData.h"
#include "liveops/DUITemplateId.h"
#include "liveops/DynamicUIGroup.h"

#include <string>

// The data of the offer popup (one call-to-action button): template "OffersPopup".
class DUIOffersPopupData : public DUIData {
public:
    using DUIData::DUIData;

    // The popup lists the rewards.
    bool ShowRewards = false;

    std::type_index GetDynamicUIGroupType() const override {
        return DynamicUIGroup::PopupTypeFor(InGameEvents::DUITemplateId::OffersPopup);
    }
};
