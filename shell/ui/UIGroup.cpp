/*
 * Opens and closes a group through UIExtentions and takes the object's active flag as the open
 * state. A delayed close leaves that flag set, so IsOpen stays true until the wait for "Close"
 * ends.
 */
#include "shell/ui/UIGroup.h"

#include "engine/scene/GameObject.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "shell/ui/UIExtentions.h"
#include "shell/ui/UITypeName.h"

#include <typeinfo>

void UIGroup::Show(std::shared_ptr<UIGroupData>, std::function<void()> onCompleted) {
    UIExtentions::Activate(GetGameObject());
    if (onCompleted) onCompleted();
}

void UIGroup::Hide() {
    if (!IsOpen()) return;
    UIExtentions::Deactivate(GetGameObject());
    CrashBreadcrumbs::Write("hide_ui: " + UITypeName::Full(typeid(*this)));
}

bool UIGroup::IsOpen() const { return GetGameObject().ActiveSelf(); }
