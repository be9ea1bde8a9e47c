/*
 * Maps a window of consecutive levels onto the row's nodes. UpdateUI reads the player's level and
 * the size of the level table, finds the first level to show, and gives each node its number and
 * status.
 */
#include "screens/home/UILevelNodeGroup.h"

#include "foundation/userdata/TilvaroUserData.h"
#include "play/levels/LevelDesign.h"

#include <algorithm>

UILevelNode::Status UILevelNodeGroup::GetNodeStatus(int nodeLevel, int currentLevel, int maxLevel) {
    if (nodeLevel < currentLevel) return UILevelNode::Status::Completed;
    // The current level is tested before the table's end. With current 101 and max 100, node 101
    // is Active and 102 is ComingSoon.
    if (nodeLevel == currentLevel) return UILevelNode::Status::Active;
    if (nodeLevel > maxLevel) return UILevelNode::Status::ComingSoon;
    return UILevelNode::Status::InActive;
}

int UILevelNodeGroup::FirstLevel(int currentLevel, int activeNode) {
    // Current 10 at place 2 starts the row at 9; current 1 would start it at 0 and is raised to 1.
    return std::max(1, currentLevel - activeNode + 1);
}

void UILevelNodeGroup::UpdateUI() {
    const int current = TilvaroUserData::Instance().SecuredData.JourneyLevel;
    const int max = static_cast<int>(LevelDesign::LevelDesign::Instance().Levels.size());
    const int count = static_cast<int>(uiLevelNodes.size());
    // Keeps the current level inside a short row: with 3 nodes and place 5, the place becomes 3,
    // so current 10 gives levels 8, 9 and 10.
    if (activeNode > count) activeNode = count;
    const int first = FirstLevel(current, activeNode);
    for (int i = 0; i < count; ++i) {
        const int level = first + i;
        if (UILevelNode* node = uiLevelNodes[static_cast<size_t>(i)].Get())
            node->UpdateUI(level, GetNodeStatus(level, current, max));
    }
}
