#pragma once

#include "liveops/DUIData.h"
#include "liveops/DUITemplateId.h"
#include "liveops/DynamicUIGroup.h"

#include <string>

// The data of the one-button popup (header, badges and reward icons): template "OneCtaTemplate".
class DUIOneCtaTemplateData : public DUIData {
public:
    using DUIData::DUIData;

    std::type_index GetDynamicUIGroupType() const override {
        return DynamicUIGroup::PopupTypeFor(InGameEvents::DUITemplateId::OneCtaTemplate);
    }
};
