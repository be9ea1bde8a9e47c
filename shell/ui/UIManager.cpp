/*
 * Finds the scene's UI groups by run-time type and shows, hides or updates them. ShowUIGroup
 * replaces the current group, whereas an overlay opens on top and leaves currentGroup alone, so
 * UpdateCurrentUI reaches the last group opened by ShowUIGroup and not an overlay. The manager
 * also runs the delayed closes that UIExtentions asks for: each is a routine recorded with its
 * target in pendingCloses, so that reopening can cancel it. Weak references cover groups and
 * targets that may be destroyed during a call or a wait.
 */
#include "shell/ui/UIManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "shell/ui/CommonDialogueInfo.h"
#include "shell/ui/CommonMessageScreen.h"
#include "shell/ui/UITypeName.h"

#include <algorithm>

namespace {

void ReportNotFound(std::type_index type, const std::string& breadcrumb) {
    std::string name = UITypeName::Full(type);
    engine::Log::Error("Not found group type: " + name);
    CrashBreadcrumbs::Write(breadcrumb + ": " + name);
}

} // namespace

void UIManager::Awake() {
    // The base call comes first because the check below relies on the instance having been
    // settled.
    SingletonComponent<UIManager>::Awake();
    if (Instance() != this) return; // a duplicate, already on its way out
    // A scene starts with every group closed.
    auto groups = uiGroups;
    for (auto& group : groups)
        if (UIGroup* g = group.Get()) g->Hide();
}

UIGroup* UIManager::FindGroup(std::type_index type) const {
    for (const auto& group : uiGroups) {
        UIGroup* g = group.Get();
        // Dereferencing gives typeid the object's actual type, and the match is exact: asking for
        // a base class does not find a derived group. If two groups share a type, the first live
        // one in the list wins.
        if (g != nullptr && std::type_index(typeid(*g)) == type) return g;
    }
    return nullptr;
}

bool UIManager::ShowUIGroupOverlay(std::type_index type, std::shared_ptr<UIGroupData> data,
                                   std::function<void()> onComplete) {
    UIGroup* group = FindGroup(type);
    if (group == nullptr) {
        ReportNotFound(type, "show_ui_but_not_found");
        return false;
    }
    std::string name = UITypeName::Full(type);
    CrashBreadcrumbs::Write("start_show_ui: " + name);
    // Show is virtual and runs onComplete, either of which may destroy the group, so the raw
    // pointer is not used after it.
    engine::Weak<UIGroup> shown(group);
    group->Show(std::move(data), std::move(onComplete));
    // Drawn above every other group.
    if (UIGroup* g = shown.Get()) g->GetGameObject().SetAsLastSibling();
    CrashBreadcrumbs::Write("complete_show_ui: " + name);
    // True means the group was found, not that it is still open.
    return true;
}

bool UIManager::ShowUIGroup(std::type_index type, std::shared_ptr<UIGroupData> data, std::function<void()> onComplete) {
    UIGroup* group = FindGroup(type);
    if (group == nullptr) {
        ReportNotFound(type, "show_ui_but_not_found");
        return false;
    }
    std::string name = UITypeName::Full(type);
    CrashBreadcrumbs::Write("start_show_ui: " + name);
    engine::Weak<UIGroup> shown(group);
    // If the requested group is already the current one, it is hidden and then shown again; the
    // base Show cancels a delayed close that this Hide has just started.
    if (UIGroup* current = currentGroup.Get()) current->Hide();
    // Hiding the old group may destroy the new one; in that case nothing is shown and currentGroup
    // is not reassigned.
    if (UIGroup* g = shown.Get()) {
        g->Show(std::move(data), std::move(onComplete));
        // Assigned after Show, so code that runs inside Show, onComplete included, still finds the
        // previous group as current.
        currentGroup = shown;
    }
    CrashBreadcrumbs::Write("complete_show_ui: " + name);
    return true;
}

void UIManager::HideUIGroup(std::type_index type) {
    UIGroup* group = FindGroup(type);
    if (group == nullptr) {
        ReportNotFound(type, "hide_ui_but_not_found");
        return;
    }
    group->Hide();
}

void UIManager::HideAllUI() {
    // A copy: a group's Hide may reach back into the manager.
    auto groups = uiGroups;
    for (auto& group : groups)
        if (UIGroup* g = group.Get()) g->Hide();
}

void UIManager::UpdateCurrentUI(std::shared_ptr<UIGroupData> data) {
    // With no current group, or one since destroyed, the data is dropped.
    if (UIGroup* current = currentGroup.Get()) current->UpdateUI(std::move(data));
}

void UIManager::ShowMessage(const std::string& title, const std::string& message) {
    auto info = std::make_shared<CommonDialogueInfo>();
    // The screen keeps the confirm action and may run it after this manager is gone, hence the
    // weak capture. The action has to hide the screen, which does not close on a confirm press by
    // itself.
    engine::Weak<UIManager> self(this);
    info->SetTitle(title)
        .SetMessage(message)
        .SetMessageType(CommonDialogueMessageType::Info)
        .SetOnConfirmButtonClickListener([self] {
            if (UIManager* manager = self.Get()) manager->HideUIGroup<CommonMessageScreen>();
        });
    auto data = std::make_shared<CommonMessageScreen::Data>();
    data->Info = std::move(info);
    ShowUIGroupOverlay<CommonMessageScreen>(std::move(data));
}

// Restarts the wait if the object already has one, keeping at most one entry per object. With a
// delay of 0.3 s, a second request after 0.2 s closes the object 0.5 s after the first. The loop
// only stops the old routine; the second prune then removes its entry.
void UIManager::CloseLater(engine::GameObject& object, double seconds) {
    PruneCloses();
    for (auto& pending : pendingCloses)
        if (pending.Target.Get() == &object) StopRoutine(pending.Routine);
    PruneCloses();
    engine::RoutineHandle handle = StartRoutine(CloseAfter(engine::Weak<engine::GameObject>(&object), seconds));
    // An invalid handle means there is no routine to cancel later, so no entry is made.
    if (handle.IsValid()) pendingCloses.push_back({engine::Weak<engine::GameObject>(&object), handle});
}

void UIManager::CancelPendingClose(engine::GameObject& object) {
    // Finished closes are dropped first, so the animator below is restarted only when a close was
    // still waiting.
    PruneCloses();
    auto it = std::find_if(pendingCloses.begin(), pendingCloses.end(),
                           [&](const PendingClose& p) { return p.Target.Get() == &object; });
    if (it == pendingCloses.end()) return;
    StopRoutine(it->Routine);
    pendingCloses.erase(it);
    // "Close" was playing: start the state machine over so the group shows as open again.
    if (engine::Animator* animator = object.GetComponent<engine::Animator>(); animator && animator->Enabled()) {
        animator->SetEnabled(false);
        animator->SetEnabled(true);
    }
}

// The routine is checked as well as the target, because the entry of a finished close stays listed
// until the next prune.
bool UIManager::IsClosePending(const engine::GameObject& object) const {
    return std::any_of(pendingCloses.begin(), pendingCloses.end(),
                       [&](const PendingClose& p) { return p.Target.Get() == &object && IsRoutineRunning(p.Routine); });
}

// A close routine does not remove its own entry, so the methods that change the list call this
// before they search it.
void UIManager::PruneCloses() {
    std::erase_if(pendingCloses, [&](const PendingClose& p) { return !p.Target || !IsRoutineRunning(p.Routine); });
}

// Holds the target weakly because the object may be destroyed during the wait; the routine then
// ends without doing anything.
engine::Routine UIManager::CloseAfter(engine::Weak<engine::GameObject> target, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::GameObject* object = target.Get()) object->SetActive(false);
}
