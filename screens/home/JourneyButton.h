#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Text;
}

// The journey progress label: the player's next journey level, each time it shows.
class JourneyButton : public engine::Component {
public:
    engine::Weak<engine::Text> txtProgress;

    static std::string ProgressText(int journeyLevel);

protected:
    void OnEnable() override;
};
