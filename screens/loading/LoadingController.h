#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class SceneLoad;
class Slider;
class Text;
} // namespace engine

class GMAImmersiveAdAppLoaderPlacement;

namespace Controller {

// Runs the launch on the first scene: the splash, then the loading screen
// whose routine starts the outside services one step per frame, waits for
// remote values, sign-in and LiveOps (each wait bounded by MaxLoadingTime),
// may show one app-open ad, preloads the in-game native ads, gives the
// loading screen's own native ad its chance, and lets the home scene, loaded
// in the background all along, replace the first scene.
class LoadingController : public engine::Component {
public:
    static constexpr double SplashSeconds = 2.5;
    static constexpr float SplashFadeSeconds = 1.f;
    static constexpr float LoaderAdWaitSeconds = 2.f;
    static constexpr float LoaderAdVisibleSeconds = 1.f;
    static constexpr float BarFillSeconds = 0.3f;
    static constexpr double WaitWithLoaderAd = 0.3;
    static constexpr double WaitWithoutLoaderAd = 1.0;
    static constexpr double AfterAppOpenAdSeconds = 1.0;
    static constexpr int TargetFrameRate = 60;
    static constexpr const char* RoutineName = "StartLoadingScreen";
    static constexpr const char* SignInFailed =
        "Firebase anonymous sign-in failed. External offers integration will not be initialized.";
    // The in-game native ads preloaded for the home screen, the win screen and the retry screen.
    static constexpr const char* NativeAdPlacements[] = {"level_map", "level_complete", "retry"};

    // Scene data, set by the builder.
    engine::Weak<engine::Slider> LoadingBar;
    engine::Weak<engine::Text> VersionInfo;
    float MaxLoadingTime = 5.f;
    engine::Weak<engine::GameObject> SplashScreen;
    engine::Weak<engine::GameObject> LoadingScreen;
    engine::Weak<engine::GameObject> PnlLoadingBar;
    engine::Weak<engine::Button> BtnContinue;
    engine::Weak<GMAImmersiveAdAppLoaderPlacement> immersiveAppLoader;
    // The scene the routine loads and hands over to.
    std::string HomeSceneName;

    // Seconds of loading counted so far and whether the loading is done. The
    // first scene runs once per process, so they are never reset in the game.
    static inline float loadingTime = 0;
    static inline bool loadingDone = false;
    static void ResetForTests();

    void UpdateLoadingBarProgress(float seconds);

    // Read-outs for tests and diagnostics.
    int CurrentStep() const { return step; }
    bool AppOpenAdShown() const { return appOpenAdShown; }
    bool ContinueNeeded() const { return showContinue; }
    const std::shared_ptr<engine::SceneLoad>& LoadOperation() const { return loadOperation; }
    bool IsHandedOver() const { return handedOver; }

protected:
    void Awake() override;
    void Start() override;

private:
    void StartSplash();
    engine::Routine StartLoadingScreen();
    engine::Routine RunStep();
    engine::Routine WaitForRemoteValuesAndSignIn();
    engine::Routine WaitForLiveOps();
    engine::Routine RunAppOpenStep();
    engine::Routine FinalPhase();
    void SetUpAdsAndServices();
    void ShowVersionAndStartMessaging();
    void StartRemoteValuesAndServices();
    void StartExternalOffersIfSignedIn();
    void RequestNativeAds();
    bool BoundReached() const { return loadingTime >= MaxLoadingTime; }
    // One frame of waiting: the time counts towards the bound and the bar moves.
    void CountWaitingFrame();
    float FrameSeconds() const;

    std::string loadingSceneName;
    std::shared_ptr<engine::SceneLoad> loadOperation;
    bool appOpenAdShown = false;
    int step = 0;
    bool showContinue = false;
    std::optional<engine::Task<engine::Unit>> liveOpsTask;
    float loaderAdWaitLeft = LoaderAdWaitSeconds;
    float loaderAdVisibleTime = 0;
    bool handedOver = false;
};

} // namespace Controller
