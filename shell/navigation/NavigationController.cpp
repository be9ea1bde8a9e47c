#include "shell/navigation/NavigationController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "foundation/utils/DataHelper.h"
#include "foundation/utils/Validator.h"
#include "shell/navigation/SnapLoading.h"
#include "shell/ui/UIManager.h"

void NavigationController::LoadToMainMenu(Action onComplete, bool useAnim) {
    HideCurrentSceneUI();
    Load(std::string(MainScene), std::move(onComplete), useAnim);
}

void NavigationController::LoadToLevelMap(Action onComplete, bool useAnim) {
    HideCurrentSceneUI();
    Load(std::string(LevelMapScene), std::move(onComplete), useAnim);
}

void NavigationController::LoadGameplayNormal(Action onComplete, bool useAnim) {
    LoadWithGameMode(GameMode::Mode9x9Normal, std::move(onComplete), useAnim);
}

void NavigationController::LoadGameplayLevelBase(Action onComplete, bool useAnim) {
    LoadWithGameMode(GameMode::Mode9X9LevelBase, std::move(onComplete), useAnim);
}

void NavigationController::LoadDailyPuzzleLevel(Action onComplete, bool useAnim) {
    LoadWithGameMode(GameMode::DailyPuzzle, std::move(onComplete), useAnim);
}

void NavigationController::LoadToGameplay(Action onComplete, bool useAnim) {
    Load(std::string(GameplayScene), std::move(onComplete), useAnim);
}

void NavigationController::LoadLevel(int level, Action onComplete, bool useAnim) {
    if (!Validator::ExistsLevel(level)) {
        engine::Log::Error("Level " + std::to_string(level) + " is not exists!");
        return;
    }
    DataHelper::SetPlayingLevel(level);
    Load(std::string(LevelScenePrefix) + std::to_string(level), std::move(onComplete), useAnim);
}

void NavigationController::LoadScene(const std::string& scene, Action onComplete, bool useAnim) {
    Load(scene, std::move(onComplete), useAnim);
}

void NavigationController::HideCurrentSceneUI() {
    if (UIManager* ui = UIManager::Instance()) ui->HideAllUI();
}

void NavigationController::LoadWithGameMode(GameMode mode, Action onComplete, bool useAnim) {
    DataHelper::SetCurrentGameMode(mode);
    LoadToGameplay(std::move(onComplete), useAnim);
}

void NavigationController::LateUpdate() {
    // The first change's cover would otherwise be rasterised on its first frame, a first launch too.
    const engine::Vector2 screen = engine::Input::Of(GetRuntime()).ScreenSize();
    if (screen.x == coverMadeFor.x && screen.y == coverMadeFor.y) return;
    engine::Canvas* canvas = GetGameObject().GetComponent<engine::Canvas>();
    SnapLoading* cover = snapLoading.Get();
    if (canvas == nullptr || cover == nullptr || screen.x <= 0 || screen.y <= 0) return;
    coverMadeFor = screen;
    // As the frame's drawing will fit it, so the hidden cover's sizes are this screen's.
    canvas->FitScreen(screen);
    cover->RasteriseAhead(canvas->ScaleFactor());
}

void NavigationController::Load(const std::string& scene, Action onComplete, bool useAnim) {
    CrashBreadcrumbs::Write("start_load_scene: " + scene);
    const uint64_t request = ++latestRequest;
    engine::Weak<NavigationController> self(this);
    auto then = [self, scene, onComplete = std::move(onComplete), request]() mutable {
        if (NavigationController* controller = self.Get()) controller->BeginLoad(scene, std::move(onComplete), request);
    };
    SnapLoading* cover = snapLoading.Get();
    if (cover == nullptr) {
        then();
        return;
    }
    cover->Show(useAnim, std::move(then));
}

void NavigationController::BeginLoad(const std::string& scene, Action onComplete, uint64_t request) {
    // An earlier load still waiting for the engine is given up: only the latest completes.
    StopRoutine(LoadRoutineName);
    OnSceneStartLoading.Invoke(scene);
    StartRoutine(LoadRoutineName, LoadRoutine(scene, std::move(onComplete), request));
}

engine::Routine NavigationController::LoadRoutine(std::string scene, Action onComplete, uint64_t request) {
    std::shared_ptr<engine::SceneLoad> load = GetRuntime().Scenes().LoadSceneAsync(scene);
    if (!load) co_return; // the engine has logged the unknown scene; the cover stays
    while (!load->IsDone()) co_await engine::NextFrame();
    OnSceneLoaded.Invoke(scene);
    // A newer request made while this load ran is growing the cover again; shrinking
    // it now would cancel the grow that starts that load, and the newer load would never come.
    SnapLoading* cover = snapLoading.Get();
    if (cover != nullptr && request == latestRequest) cover->Hide();
    if (onComplete) onComplete();
    CrashBreadcrumbs::Write("complete_load_scene: " + scene);
}
