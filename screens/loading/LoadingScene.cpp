/*
 * Registers the launch scene and builds it on demand: the settings first, then the managers, the
 * event system, the ad camera and the localization, and last the canvas with the loading screen.
 * Settings left unset in the options are read when Build runs, not when Register is called.
 */
#include "screens/loading/LoadingScene.h"

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "screens/loading/UpdateNotice.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/widgets/KeepAcrossScenes.h"
#include "shop/GMAImmersiveCamera.h"

void LoadingScene::Register(engine::Runtime& runtime) { Register(runtime, Options{}); }

void LoadingScene::Register(engine::Runtime& runtime, Options options) {
    // The options move into the stored builder, so the caller's copy may go away. TimeClient is a
    // plain pointer, though, and must stay valid until the scene is built and for as long as the
    // managers use it.
    runtime.Scenes().Register(Name, [options = std::move(options)](engine::Scene& scene) { Build(scene, options); }, 0);
}

LoadingScene::Parts LoadingScene::Build(engine::Scene& scene, const Options& options) {
    const LoadingSettings settings = options.Settings ? *options.Settings : LoadingSettings::Load();
    // A static value, so the address remains available after this scene has been replaced.
    UpdateNotice::StorePageUrl = settings.StorePageUrl;

    Parts parts;
    StartupManagers::Options managers;
    managers.TrustedTime = options.TrustedTime ? *options.TrustedTime : TrustedTimeSettings::Load();
    managers.TimeClient = options.TimeClient;
    managers.BuildVersion = settings.BuildVersion;
    managers.BuildNumber = settings.BuildNumber;
    parts.Managers = StartupManagers::Create(scene, managers);

    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    // The loading screen's ad renders for this camera until the scene goes.
    GMAImmersiveCamera::CreateIn(scene);
    // The player's language is chosen once, for the loading screen's texts and every later scene.
    engine::GameObject& localization = scene.CreateObject("LocalizationManager");
    localization.AddComponent<KeepAcrossScenes>();
    localization.AddComponent<Corvend::LocalizationManager>();

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    parts.Canvas = &canvas;
    GameScenes::BuildBackdrop(canvas, "Background1");
    parts.Screen = BuildLoadingScreen(canvas, settings.MaxLoadingTime, options.HomeScene);
    return parts;
}
