#include "shell/navigation/GameScenes.h"

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "shell/navigation/NavigationController.h"
#include "shell/navigation/SnapLoading.h"
#include "shell/popups/PopupLayout.h"
#include "shell/popups/StandardPopups.h"
#include "shell/ui/UIManager.h"

#include <string>

namespace {

constexpr int CoverSortOrder = 1000;

} // namespace

void GameScenes::Register(engine::Runtime& runtime) {
    StandardPopups::RegisterTemplates(runtime.Templates());
    engine::SceneManager& scenes = runtime.Scenes();
    scenes.Register(std::string(NavigationController::MainScene), [](engine::Scene& s) { BuildMain(s); }, LoadFrames);
    scenes.Register(std::string(NavigationController::LevelMapScene), [](engine::Scene& s) { BuildLevelMap(s); },
                    LoadFrames);
    scenes.Register(std::string(NavigationController::GameplayScene), [](engine::Scene& s) { BuildGameplay(s); },
                    LoadFrames);
}

GameScenes::SceneParts GameScenes::BuildSceneBase(engine::Scene& scene, std::string_view background) {
    SceneParts parts;
    parts.Scene = &scene;
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    parts.Canvas = &canvas;
    engine::GameObject& backgroundObject = PopupLayout::Stretched(canvas, "Background");
    engine::Image& image = backgroundObject.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::Named(background));
    image.RaycastTarget = false;
    parts.Background = &backgroundObject;
    parts.Content = &PopupLayout::Stretched(canvas, "Content");
    parts.Popups = &PopupLayout::Stretched(canvas, "Popups");

    // The manager wakes with the scene, after its groups are listed.
    engine::GameObject& managerObject = scene.CreateObject("UIManager");
    managerObject.SetActive(false);
    parts.Manager = &managerObject.AddComponent<UIManager>();
    StandardPopups::AddAll(*parts.Manager, *parts.Popups);
    managerObject.SetActive(true);
    return parts;
}

GameScenes::SceneParts GameScenes::BuildMain(engine::Scene& scene) { return BuildSceneBase(scene, "Background1"); }

GameScenes::SceneParts GameScenes::BuildLevelMap(engine::Scene& scene) { return BuildSceneBase(scene, "Background2"); }

GameScenes::SceneParts GameScenes::BuildGameplay(engine::Scene& scene) { return BuildSceneBase(scene, "Background3"); }

NavigationController& GameScenes::CreateNavigation(engine::Runtime& runtime) {
    engine::GameObject& root = runtime.Scenes().PersistentScene().CreateObject("NavigationController");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>().SetSortOrder(CoverSortOrder);
    NavigationController& controller = root.AddComponent<NavigationController>();

    engine::GameObject& coverObject = PopupLayout::Stretched(root, "SnapLoading");
    SnapLoading& cover = coverObject.AddComponent<SnapLoading>();
    engine::GameObject& maskObject = PopupLayout::Centred(coverObject, "Mask", {420, 420});
    engine::Image& maskImage = PopupLayout::Picture(maskObject, "mask_circle");
    maskImage.PreserveAspect = false;
    maskObject.AddComponent<engine::Mask>();
    engine::GameObject& backgroundObject = PopupLayout::Stretched(maskObject, "Cover");
    engine::Image& coverImage = PopupLayout::Picture(backgroundObject, "cover");
    coverImage.PreserveAspect = false;
    cover.mask = &maskImage;
    cover.backgroundImg = &coverImage;
    for (const char* shape : {"mask_circle", "mask_star", "mask_heart"})
        cover.spriteMasks.push_back(engine::Sprite::Named(shape));
    coverObject.SetActive(false);

    controller.snapLoading = &cover;
    root.SetActive(true);
    return controller;
}
