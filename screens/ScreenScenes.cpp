#include "screens/ScreenScenes.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "play/scene/PlayScene.h"
#include "play/tutorial/TutorialScene.h"
#include "screens/goalpanel/GoalPanelSeams.h"
#include "screens/home/HomeScenes.h"
#include "screens/home/HomeSeams.h"
#include "screens/hud/HudBuilder.h"
#include "screens/hud/HudSeams.h"
#include "screens/loading/LoadingScene.h"
#include "screens/runend/RunEndBuilder.h"
#include "screens/runend/RunEndSeams.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"

#include <string>

void ScreenScenes::Register(engine::Runtime& runtime) {
    GameScenes::Register(runtime);
    engine::SceneManager& scenes = runtime.Scenes();
    LoadingScene::Register(runtime);
    scenes.Register(std::string(NavigationController::MainScene), [](engine::Scene& s) { BuildMain(s); },
                    GameScenes::LoadFrames);
    scenes.Register(std::string(NavigationController::LevelMapScene), [](engine::Scene& s) { BuildLevelMap(s); },
                    GameScenes::LoadFrames);
    scenes.Register(std::string(NavigationController::GameplayScene), [](engine::Scene& s) { BuildGameplay(s); },
                    GameScenes::LoadFrames);
    Corvend::Tutorial::TutorialScene::Register(runtime);
    InstallSeams();
}

const char* ScreenScenes::FirstScene() { return LoadingScene::Name; }

void ScreenScenes::InstallSeams() {
    HudSeams::Install();
    GoalPanelSeams::Install();
    RunEndSeams::Install();
    HomeSeams::Install();
}

void ScreenScenes::ResetSeams() {
    HomeSeams::Reset();
    RunEndSeams::Reset();
    GoalPanelSeams::Reset();
    HudSeams::Reset();
}

void ScreenScenes::BuildMain(engine::Scene& scene) {
    GameScenes::SceneParts parts = GameScenes::BuildMain(scene);
    HomeScenes::BuildMainContent(parts);
}

void ScreenScenes::BuildLevelMap(engine::Scene& scene) {
    GameScenes::SceneParts parts = GameScenes::BuildLevelMap(scene);
    HomeScenes::BuildLevelMapContent(parts);
}

void ScreenScenes::BuildGameplay(engine::Scene& scene) {
    PlayScene::Parts play = PlayScene::Build(scene);
    HudBuilder::Build(scene, play);
    RunEndBuilder::AddAll(*play.Base.Manager, *play.Base.Popups);
}
