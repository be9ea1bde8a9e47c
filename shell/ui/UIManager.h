#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineRunner.h"
#include "foundation/core/SingletonComponent.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {
class GameObject;
}

// The scene's registry of UI groups. Code never holds a screen: it asks for
// the group of a type and opens it, on top of what is open (overlay) or as the
// new current group. No stack, no queue, no back key.
//
// `uiGroups` is scene data: fill it before the manager's object becomes
// active, since waking hides every listed group.
class UIManager : public SingletonComponent<UIManager> {
public:
    std::vector<engine::Weak<UIGroup>> uiGroups;

    // The group last shown with ShowUIGroup; kept even after it hides itself.
    UIGroup* CurrentGroup() const { return currentGroup.Get(); }

    // The first listed group whose run-time type is exactly T (a derived type does not match).
    template <class T>
    T* FindGroup() const {
        return static_cast<T*>(FindGroup(std::type_index(typeid(T))));
    }
    // The first listed group whose run-time type is exactly `type`, as T.
    template <class T>
    T* FindDynamicUIGroup(std::type_index type) const {
        return dynamic_cast<T*>(FindGroup(type));
    }
    UIGroup* FindGroup(std::type_index type) const;

    // Opens T on top of its siblings without touching the current group.
    template <class T>
    void ShowUIGroupOverlay(std::shared_ptr<UIGroupData> data = nullptr, std::function<void()> onComplete = nullptr) {
        ShowUIGroupOverlay(std::type_index(typeid(T)), std::move(data), std::move(onComplete));
    }
    // The same for a type known at run time; false when the scene has no such group.
    bool ShowUIGroupOverlay(std::type_index type, std::shared_ptr<UIGroupData> data,
                            std::function<void()> onComplete = nullptr);

    // Hides the current group (also when it is T itself), then opens T as the current group.
    template <class T>
    void ShowUIGroup(std::shared_ptr<UIGroupData> data = nullptr, std::function<void()> onComplete = nullptr) {
        ShowUIGroup(std::type_index(typeid(T)), std::move(data), std::move(onComplete));
    }
    bool ShowUIGroup(std::type_index type, std::shared_ptr<UIGroupData> data,
                     std::function<void()> onComplete = nullptr);

    template <class T>
    void HideUIGroup() {
        HideUIGroup(std::type_index(typeid(T)));
    }
    void HideUIGroup(std::type_index type);

    // Hide() on every listed group, in list order; closed groups ignore it.
    void HideAllUI();
    void UpdateCurrentUI(std::shared_ptr<UIGroupData> data);

    // An information dialog whose confirm button closes it.
    void ShowMessage(const std::string& title, const std::string& message);

    // The delayed deactivation of an object playing "Close" (one per object).
    void CloseLater(engine::GameObject& object, double seconds);
    // Calls off a pending close; the object's animation starts again from its default state.
    void CancelPendingClose(engine::GameObject& object);
    bool IsClosePending(const engine::GameObject& object) const;

protected:
    void Awake() override;

private:
    struct PendingClose {
        engine::Weak<engine::GameObject> Target;
        engine::RoutineHandle Routine;
    };
    engine::Routine CloseAfter(engine::Weak<engine::GameObject> target, double seconds);
    // Drops the entries whose routine has ended or whose object is gone.
    void PruneCloses();

    engine::Weak<UIGroup> currentGroup;
    std::vector<PendingClose> pendingCloses;
};
