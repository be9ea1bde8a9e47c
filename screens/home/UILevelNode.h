#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/audio/ButtonBinding.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// One node of the level map. A completed level shows the node's own face; the
// three panels cover it for the current level, a later one and one beyond the
// table. Every node starts the player's current journey level.
class UILevelNode : public engine::Component {
public:
    enum class Status { Completed = 0, Active = 1, InActive = 2, ComingSoon = 3 };

    // Every text that shows the node's level number, one per face.
    std::vector<engine::Weak<engine::Text>> txtLevels;
    engine::Weak<engine::GameObject> pnlActive;
    engine::Weak<engine::GameObject> pnlInActive;
    engine::Weak<engine::GameObject> pnlComingSoon;
    engine::Weak<engine::Button> btn;

    void UpdateUI(int level, Status status);
    void OnButtonClick();

    int Level() const { return level; }
    Status CurrentStatus() const { return status; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Corvend::ButtonBinding click;
    int level = 0;
    Status status = Status::InActive;
};
