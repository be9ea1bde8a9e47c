/*
 * Builds the scenes in code and the navigator that outlives them. Register only stores a builder
 * for each scene, to be run when that scene is loaded. The three builders differ just in their
 * background sprite and share BuildSceneBase, which sets up input, the canvas layers and the popup
 * manager. CreateNavigation works apart from them, in the persistent scene, and puts together the
 * controller and its masked cover. In both places an object is kept inactive until its parts are
 * connected.
 */
#include "shell/navigation/GameScenes.h"

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/ScreenFill.h"
#include "shell/input/BackKeyHandler.h"
#include "shell/navigation/NavigationController.h"
#include "shell/navigation/SnapLoading.h"
#include "shell/popups/PopupLayout.h"
#include "shell/popups/StandardPopups.h"
#include "shell/ui/UIManager.h"

#include <string>

namespace {

// Set on the navigator's canvas so that its cover lies above the scenes' canvases, which keep
// their default order.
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

void GameScenes::BuildBackdrop(engine::GameObject& canvas, std::string_view background) {
    // A window wider than the layout shows the scene's picture at its sides, enlarged to cover them and dimmed,
    // so the layout stands framed in its own colours rather than on bare bands.
    engine::GameObject& backdrop = PopupLayout::Stretched(canvas, "Backdrop");
    backdrop.AddComponent<engine::ScreenFill>().OnlyBeyondCanvas = true;
    engine::GameObject& art = PopupLayout::Stretched(backdrop, "Art");
    engine::RatioFitter& cover = art.AddComponent<engine::RatioFitter>();
    cover.Mode = engine::RatioFitter::RatioMode::EnvelopeParent;
    // Width over height, which EnvelopeParent keeps while covering the parent. With a reference of
    // 1080 by 1920 the ratio is 0.5625, and a parent 1600 wide and 900 high gets a picture 1600
    // wide and about 2844 high.
    cover.Ratio = engine::Canvas::DefaultReferenceResolution.x / engine::Canvas::DefaultReferenceResolution.y;
    engine::Image& image = art.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::Named(background));
    // The picture is only decoration and must not catch touches; the shade below is set the same
    // way.
    image.RaycastTarget = false;
    // Created after the art, so it lies over it: black at 35 percent opacity.
    PopupLayout::Fill(PopupLayout::Stretched(backdrop, "Shade"), {0, 0, 0, 0.35f}).RaycastTarget = false;
}

GameScenes::SceneParts GameScenes::BuildSceneBase(engine::Scene& scene, std::string_view background) {
    SceneParts parts;
    // The parts are plain pointers to objects the scene owns, so they must not be used after the
    // scene is gone.
    parts.Scene = &scene;
    engine::GameObject& input = scene.CreateObject("EventSystem");
    input.AddComponent<engine::EventSystem>();
    input.AddComponent<Corvend::BackKeyHandler>();

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    parts.Canvas = &canvas;
    // Siblings draw in the order they are created, so this order sets the layers: backdrop,
    // background, content, then popups on top. A new layer has to be created at its proper place.
    BuildBackdrop(canvas, background);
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
    // Has to run while the manager's object is inactive, or the manager would wake without its
    // popups.
    StandardPopups::AddAll(*parts.Manager, *parts.Popups);
    managerObject.SetActive(true);
    return parts;
}

GameScenes::SceneParts GameScenes::BuildMain(engine::Scene& scene) { return BuildSceneBase(scene, "Background1"); }

GameScenes::SceneParts GameScenes::BuildLevelMap(engine::Scene& scene) { return BuildSceneBase(scene, "Background2"); }

GameScenes::SceneParts GameScenes::BuildGameplay(engine::Scene& scene) { return BuildSceneBase(scene, "Background3"); }

NavigationController& GameScenes::CreateNavigation(engine::Runtime& runtime) {
    engine::GameObject& root = runtime.Scenes().PersistentScene().CreateObject("NavigationController");
    // Stays inactive until snapLoading is assigned below, so the controller does not wake without
    // its cover.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>().SetSortOrder(CoverSortOrder);
    NavigationController& controller = root.AddComponent<NavigationController>();

    engine::GameObject& coverObject = PopupLayout::Stretched(root, "SnapLoading");
    // The cover reaches the window's edges, also past the layout on a wide window.
    coverObject.AddComponent<engine::ScreenFill>();
    SnapLoading& cover = coverObject.AddComponent<SnapLoading>();
    engine::GameObject& maskObject = PopupLayout::Centred(coverObject, "Mask", {420, 420});
    engine::Image& maskImage = PopupLayout::Picture(maskObject, "mask_circle");
    maskImage.PreserveAspect = false;
    // Clips its children to the shape of the mask image, which is why the cover picture is a child
    // of this object and not of coverObject.
    maskObject.AddComponent<engine::Mask>();
    engine::GameObject& backgroundObject = PopupLayout::Stretched(maskObject, "Cover");
    engine::Image& coverImage = PopupLayout::Picture(backgroundObject, "cover");
    // The picture fills the whole square of the mask, whatever the sprite's own proportions.
    coverImage.PreserveAspect = false;
    cover.mask = &maskImage;
    cover.backgroundImg = &coverImage;
    // Round shapes: the star's deep points would need a far larger mask to cover the screen's corners.
    for (const char* shape : {"mask_circle", "mask_heart"})
        cover.spriteMasks.push_back(engine::Sprite::Named(shape));
    // Switched off on its own, so that activating the root below wakes the controller but leaves
    // the cover hidden.
    coverObject.SetActive(false);

    controller.snapLoading = &cover;
    root.SetActive(true);
    return controller;
}
