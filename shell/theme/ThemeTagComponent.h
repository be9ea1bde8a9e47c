#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace Corvend {

// Shared life of the six theme tag components: applies once the theme manager
// is initialised and, while enabled, again on its initialised and changed events.
class ThemeTagComponent : public engine::Component {
public:
    virtual void Apply() = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Takes the target from its own object.
    virtual void FindTarget() = 0;

private:
    void ApplyWhenInitialised();

    engine::Event<const std::string&>::Id initializedId = 0;
    engine::Event<const std::string&>::Id changedId = 0;
};

} // namespace Corvend
