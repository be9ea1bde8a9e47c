#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace Corvend {
struct LocalizedLanguage;
}

// The journey progress label: the player's next journey level, each time it
// shows and whenever the player picks another language.
class JourneyButton : public engine::Component {
public:
    engine::Weak<engine::Text> txtProgress;

    static std::string ProgressText(int journeyLevel);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    engine::Event<const Corvend::LocalizedLanguage&>::Id languageListener = 0;
};
