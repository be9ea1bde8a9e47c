#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"

class UILevelNodeGroup;

// A menu group with one row of level nodes, brought up to date each time it opens.
class UIMainmenu : public UIGroup {
public:
    engine::Weak<UILevelNodeGroup> uiLevelNodeGroup;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void UpdateUI(std::shared_ptr<UIGroupData> data) override;
};
