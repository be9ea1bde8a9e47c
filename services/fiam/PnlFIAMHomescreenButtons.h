#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Templates.h"
#include "services/fiam/ImageOnlyPopupData.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}
class FIAMMenuButton;

// The home screen's column of campaign buttons: one per stored campaign that
// is still available, made when the panel starts, and one more for each new
// campaign that arrives while it is up (at most one per campaign name).
class PnlFIAMHomescreenButtons : public engine::Component {
public:
    static constexpr const char* ButtonTemplate = "FIAMMenuButton";

    // The button template; the library's own when empty.
    engine::TemplateBuilder _btnPrefab;
    engine::Weak<engine::GameObject> _buttonsContainer;

    void HandleNewImageOnlyMessageReceived(const ImageOnlyPopupData& data);
    void UpdateUI();
    const std::vector<engine::Weak<FIAMMenuButton>>& Buttons() const { return _buttons; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddButton(const ImageOnlyPopupData& data);

    std::vector<engine::Weak<FIAMMenuButton>> _buttons;
    uint64_t registration = 0;
    bool registered = false;
};
