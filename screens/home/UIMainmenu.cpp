/*
 * Refreshes the level row after the base class has handled opening; UpdateUI ignores its data, so
 * null is enough.
 */
#include "screens/home/UIMainmenu.h"

#include "screens/home/UILevelNodeGroup.h"

void UIMainmenu::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    UIGroup::Show(std::move(data), std::move(onCompleted));
    UpdateUI(nullptr);
}

void UIMainmenu::UpdateUI(std::shared_ptr<UIGroupData>) {
    if (UILevelNodeGroup* group = uiLevelNodeGroup.Get()) group->UpdateUI();
}
