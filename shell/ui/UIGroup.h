#pragma once

#include "engine/scene/Component.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>

// Base of every screen and popup. A group is open while its object is active;
// the scene's UIManager finds it by its exact run-time type.
class UIGroup : public engine::Component {
public:
    // Base: activates the group's object, then calls `onCompleted` at once. `data` is not looked at.
    virtual void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted);
    // Base: only while the object is active, deactivates it and leaves the "hide_ui" breadcrumb.
    virtual void Hide();
    virtual void UpdateUI(std::shared_ptr<UIGroupData> data) {}

    bool IsOpen() const;
};
