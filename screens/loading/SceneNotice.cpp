/*
 * Hands a popup to the UI manager as an overlay, but only when a runtime, a manager and an active
 * scene other than the loading scene exist.
 */
#include "screens/loading/SceneNotice.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "screens/loading/LoadingScene.h"
#include "shell/ui/UIManager.h"

bool SceneNotice::Open(std::type_index group, std::shared_ptr<UIGroupData> data) {
    engine::Runtime* runtime = engine::Runtime::Current();
    UIManager* manager = UIManager::Instance();
    if (runtime == nullptr || manager == nullptr) return false;
    engine::Scene* active = runtime->Scenes().ActiveScene();
    if (active == nullptr || active->Name() == LoadingScene::Name) return false;
    // The manager may belong to another scene than the active one.
    if (manager->GetGameObject().GetScene() != active) return false;
    return manager->ShowUIGroupOverlay(group, std::move(data), nullptr);
}
