#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/localization/LocalizedLanguage.h"

#include <vector>

namespace engine {
class Dropdown;
}

namespace Corvend {

// Fills the dropdown of its own object with the usable languages and sets the
// language the player picks.
class UIDropdownSelectLanguage : public engine::Component {
public:
    const std::vector<LocalizedLanguage>& Languages() const { return languages; }
    engine::Dropdown* GetDropdown() const { return dropdown.Get(); }

    // A value outside the list is ignored.
    void OnValueChanged(int value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Weak<engine::Dropdown> dropdown;
    std::vector<LocalizedLanguage> languages;
    engine::Event<int>::Id valueListener = 0;
};

} // namespace Corvend
