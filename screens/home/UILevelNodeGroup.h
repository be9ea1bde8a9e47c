#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "screens/home/UILevelNode.h"

#include <vector>

// A row of level nodes around the player's next journey level, which sits at
// the `activeNode`-th place (1-based) unless the row would start before level 1.
class UILevelNodeGroup : public engine::Component {
public:
    std::vector<engine::Weak<UILevelNode>> uiLevelNodes;
    int activeNode = 2;

    virtual void UpdateUI();

    static UILevelNode::Status GetNodeStatus(int nodeLevel, int currentLevel, int maxLevel);
    // The level shown by the first node of a row.
    static int FirstLevel(int currentLevel, int activeNode);
};
