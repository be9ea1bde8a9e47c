#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/SkillButtonID.h"

#include <vector>

namespace engine {
class GameObject;
}

// Shows, once when the play screen starts, exactly the booster buttons that
// the design data's "BoostersInUse" lists.
class UIGameplaySkillButtonsContainer : public engine::Component {
public:
    struct ConfigData {
        SkillButtonID SkillID = SkillButtonID::UNDO;
        // The object of that booster's SkillButton.
        engine::Weak<engine::GameObject> Button;
    };

    std::vector<ConfigData> configs;

    // The choice itself (run from Start); not revisited while the screen lives.
    void ApplyBoostersInUse();

protected:
    void Start() override;
};
