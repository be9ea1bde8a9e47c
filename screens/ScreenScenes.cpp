#include "screens/ScreenScenes.h"

#include "engine/core/HookRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "offers/ui/PartnerOffersBuilder.h"
#include "play/scene/PlayPools.h"
#include "play/scene/PlayScene.h"
#include "play/tutorial/TutorialCompletePopup.h"
#include "play/tutorial/TutorialScene.h"
#include "screens/FirstLaunchTutorial.h"
#include "screens/goalpanel/GoalPanelSeams.h"
#include "screens/home/HomeScenes.h"
#include "screens/home/HomeSeams.h"
#include "screens/loading/SaveNotice.h"
#include "screens/hud/HudBuilder.h"
#include "screens/hud/HudSeams.h"
#include "engine/ui/Button.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/RunEndBuilder.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/runend/RunEndSeams.h"
#include "screens/sales/SalesSeams.h"
#include "services/AdjustTrackingData.h"
#include "screens/settings/ReviewAppScreen.h"
#include "screens/settings/SettingsBuilder.h"
#include "screens/settings/SettingsSeams.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "shell/ui/UIManager.h"
#include "liveops/ui/EventPopupsBuilder.h"
#include "shop/GMAImmersiveCamera.h"
#include "shop/sales/SalesPopupsBuilder.h"
#include "shop/ui/ShopScreensBuilder.h"

#if TILVARO_DEVELOPER
#include "screens/developer/DeveloperBuilder.h"
#include "screens/developer/HiddenButton.h"
#endif

#include <memory>
#include <string>
#include <utility>

void ScreenScenes::Register(engine::Runtime& runtime) { Register(runtime, LoadingScene::Options{}); }

void ScreenScenes::Register(engine::Runtime& runtime, LoadingScene::Options loading) {
    GameScenes::Register(runtime);
    engine::SceneManager& scenes = runtime.Scenes();
    LoadingScene::Register(runtime, std::move(loading));
    scenes.Register(std::string(NavigationController::MainScene), [](engine::Scene& s) { BuildMain(s); },
                    GameScenes::LoadFrames);
    scenes.Register(std::string(NavigationController::LevelMapScene), [](engine::Scene& s) { BuildLevelMap(s); },
                    GameScenes::LoadFrames);
    scenes.Register(std::string(NavigationController::GameplayScene), [](engine::Scene& s) { BuildGameplay(s); },
                    GameScenes::LoadFrames);
    scenes.Register(std::string(Corvend::Tutorial::TutorialScene::SceneName), [](engine::Scene& s) { BuildTutorial(s); },
                    GameScenes::LoadFrames);
    InstallSeams();
#if TILVARO_DEVELOPER
    WarnEmptyHooksOnceStarted(runtime);
#endif
}

void ScreenScenes::WarnEmptyHooksOnceStarted(engine::Runtime& runtime) {
    // Once the first scene past loading is up, every folder has installed its
    // hooks and the local services exist; an empty required hook now is a
    // feature that silently does nothing.
    auto listener = std::make_shared<engine::Event<const std::string&>::Id>(0);
    engine::SceneManager& scenes = runtime.Scenes();
    *listener = scenes.SceneLoaded.Add([&scenes, listener](const std::string& scene) {
        if (scene == LoadingScene::Name) return;
        scenes.SceneLoaded.Remove(*listener);
        engine::HookRegistry::Instance().WarnEmptyRequired();
    });
}

const char* ScreenScenes::FirstScene() { return LoadingScene::Name; }

void ScreenScenes::InstallSeams() {
    HudSeams::Install();
    GoalPanelSeams::Install();
    RunEndSeams::Install();
    HomeSeams::Install();
    SettingsSeams::Install();
    SalesSeams::Install();
    SaveNotice::Install();
    // The tutorial is offered from the home scene, so it leads back there.
    Corvend::Tutorial::TutorialCompletePopup::OnContinue = [] {
        if (NavigationController* navigation = NavigationController::Instance()) navigation->LoadToMainMenu();
    };
}

void ScreenScenes::ResetSeams() {
    Corvend::Tutorial::TutorialCompletePopup::Reset();
    SalesSeams::Reset();
    SettingsSeams::Reset();
    HomeSeams::Reset();
    RunEndSeams::Reset();
    GoalPanelSeams::Reset();
    HudSeams::Reset();
    SaveNotice::Uninstall();
    SaveNotice::ResetForTests();
}

void ScreenScenes::BuildMain(engine::Scene& scene) {
    GameScenes::SceneParts parts = GameScenes::BuildMain(scene);
    // Each scene's in-game ads render for its own camera.
    GMAImmersiveCamera::CreateIn(scene);
    HomeScenes::BuildMainContent(parts);
    SettingsBuilder::AddAll(*parts.Manager, *parts.Popups);
    ShopScreensBuilder::AddAll(*parts.Manager, *parts.Popups);
    SalesPopupsBuilder::AddAll(*parts.Manager, *parts.Popups);
    EventPopupsBuilder::AddAll(*parts.Manager, *parts.Popups);
#if TILVARO_DEVELOPER
    // Under the home screen: the starter-pack button in the same corner keeps its taps while it shows.
    DeveloperBuilder::AddAll(*parts.Content, *parts.Popups).Hidden->GetGameObject().SetAsFirstSibling();
#endif
    scene.CreateObject("FirstLaunchTutorial").AddComponent<FirstLaunchTutorial>();
}

void ScreenScenes::BuildLevelMap(engine::Scene& scene) {
    GameScenes::SceneParts parts = GameScenes::BuildLevelMap(scene);
    GMAImmersiveCamera::CreateIn(scene);
    HomeScenes::BuildLevelMapContent(parts);
    ShopScreensBuilder::AddAll(*parts.Manager, *parts.Popups);
    SalesPopupsBuilder::AddAll(*parts.Manager, *parts.Popups);
    EventPopupsBuilder::AddAll(*parts.Manager, *parts.Popups);
    // A won level goes back to the map, where the win screen's rate-us prompt then opens.
    parts.Manager->uiGroups.emplace_back(&SettingsBuilder::BuildReviewApp(*parts.Popups));
}

void ScreenScenes::BuildTutorial(engine::Scene& scene) {
    Corvend::Tutorial::TutorialScene::Parts tutorial = Corvend::Tutorial::TutorialScene::Build(scene);
    // The cleared lines burst as on the play board, from the same pools.
    PlayPools::Build(*tutorial.Base.Content);
}

void ScreenScenes::BuildGameplay(engine::Scene& scene) {
    PlayScene::Parts play = PlayScene::Build(scene);
    // The run's one-time attribution milestones (the build's own lists).
    scene.CreateObject("AdjustTrackingData").AddComponent<AdjustTrackingData>();
    GMAImmersiveCamera::CreateIn(scene);
    HudBuilder::Parts hud = HudBuilder::Build(scene, play);
    if (hud.LevelBasePanel != nullptr) SalesSeams::AddJumpLevels(*hud.LevelBasePanel);
    RunEndBuilder::Parts ends = RunEndBuilder::AddAll(*play.Base.Manager, *play.Base.Popups);
    // A run's start may spotlight the loyalty meter.
    PartnerOffersBuilder::AddHighlight(*play.Base.Manager, *play.Base.Popups);
    // The booster popups open the shop over the run.
    ShopScreensBuilder::AddAll(*play.Base.Manager, *play.Base.Popups);
    // The promotion rules may follow a replayed run.
    SalesPopupsBuilder::AddAll(*play.Base.Manager, *play.Base.Popups);
    // Every button that pays with a rewarded ad waits for one to be ready.
    for (RescueGame* rescue : {ends.Rescue, static_cast<RescueGame*>(ends.RescueWithAd)})
        if (engine::Button* video = rescue != nullptr ? rescue->btnRescueWithAds.Get() : nullptr)
            ShopScreensBuilder::MarkAdButton(video->GetGameObject());
    if (engine::GameObject* byAds = play.Base.Popups->FindDeep("BtnGetByAds")) ShopScreensBuilder::MarkAdButton(*byAds);
}
