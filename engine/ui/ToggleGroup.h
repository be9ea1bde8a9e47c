#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with AllowSwitchOff false, exactly one
// once any is on (the on toggle cannot be clicked off, and the first toggle is
// switched on when the group starts with none).
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Weak<Toggle>>& Toggles() const { return toggles; }
    void SetAllTogglesOff(bool notify = true);

protected:
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns the others off after `toggle` turned on.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    void EnsureValidState();

    std::vector<Weak<Toggle>> toggles;
};

} // namespace engine
