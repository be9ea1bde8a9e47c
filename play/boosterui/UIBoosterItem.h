#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "foundation/SkillButtonID.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}
namespace Corvend {
class LocalizedText;
}

// A booster's picture with its localized name (the starter-pack rows use it).
class UIBoosterItem : public engine::Component {
public:
    struct ConfigData {
        SkillButtonID BoosterId = SkillButtonID::UNDO;
        engine::Sprite Icon;
        std::string LocalizeKey;
    };

    engine::Weak<engine::Image> imgIcon;
    engine::Weak<Corvend::LocalizedText> txtName;
    std::vector<ConfigData> configData;

    // The first entry of `boosterId` sets the icon and the name key; without one an error is logged.
    void UpdateUI(SkillButtonID boosterId);
};
