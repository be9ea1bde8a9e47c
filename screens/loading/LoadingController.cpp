/*
 * Drives the launch as a chain of routines: Start plays the splash, whose end starts
 * StartLoadingScreen, which runs RunStep in a loop until loadingDone is set and then FinalPhase.
 * The loop and the bounded waits advance the same static loadingTime, so one budget of
 * MaxLoadingTime covers them together. The home scene starts loading before the first step but is
 * held back until FinalPhase allows its activation. Scene objects are held weakly and looked up
 * when needed, since they may be gone after a wait.
 */
#include "screens/loading/LoadingController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "liveops/KinoaIntegration.h"
#include "offers/PemrakExternalOffersIntegration.h"
#include "screens/loading/AppOpenAdRule.h"
#include "screens/loading/RemoteValuesHandler.h"
#include "services/DarvostServices.h"
#include "services/FIAMIntegration.h"
#include "services/FirebaseManager.h"
#include "services/UserProperty.h"
#include "shell/popups/GameVersionInfo.h"
#include "shop/AppLovinManager.h"
#include "shop/GMAImmersiveAdAppLoaderPlacement.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/IAPDataManager.h"
#include "shell/localization/LocalizationExtentions.h"

#include <algorithm>

namespace Controller {

namespace {
constexpr const char* Tag = "[LoadingController] ";
using Darvost::Services::AppLovinManager;
using LoaderStatus = GMAImmersiveAdAppLoaderPlacement::Status;
} // namespace

// Both values are static and outlive the component, so a second controller in the same process
// would otherwise skip the whole step loop.
void LoadingController::ResetForTests() {
    loadingTime = 0;
    loadingDone = false;
}

void LoadingController::Awake() {
    // The ad's card stays hidden until SetUpAdsAndServices has checked whether ads are removed.
    if (GMAImmersiveAdAppLoaderPlacement* placement = immersiveAppLoader.Get())
        placement->GetGameObject().SetActive(false);
    if (engine::Button* button = BtnContinue.Get()) {
        engine::Weak<engine::Button> weakButton = button;
        // The routine notices the hidden button; the tap does nothing else.
        button->OnClick.Add([weakButton] {
            if (engine::Button* tapped = weakButton.Get()) tapped->GetGameObject().SetActive(false);
        });
    }
}

void LoadingController::Start() {
    GetRuntime().Time().SetTargetFrameRate(TargetFrameRate);
    if (engine::GameObject* screen = LoadingScreen.Get()) screen->SetActive(false);
    StartSplash();
}

// Shows the used share of the bound, capped at full: with a bound of 5 s, 2 s gives 0.4 and 7 s
// gives 1. A bound of zero or less leaves the bar as it is and avoids the division.
void LoadingController::UpdateLoadingBarProgress(float seconds) {
    engine::Slider* bar = LoadingBar.Get();
    if (bar == nullptr || MaxLoadingTime <= 0) return;
    bar->SetValue(std::min(seconds, MaxLoadingTime) / MaxLoadingTime);
}

void LoadingController::StartSplash() {
    engine::GameObject* splash = SplashScreen.Get();
    engine::CanvasGroup* group = splash != nullptr ? splash->GetComponent<engine::CanvasGroup>() : nullptr;
    // The callback can run after the controller is gone, so it holds a weak handle and checks it
    // first.
    engine::Weak<LoadingController> self = this;
    auto faded = [self] {
        LoadingController* controller = self.Get();
        if (controller == nullptr) return;
        if (engine::GameObject* shown = controller->SplashScreen.Get()) shown->SetActive(false);
        controller->StartRoutine(RoutineName, controller->StartLoadingScreen());
    };
    if (splash == nullptr || group == nullptr) {
        if (splash == nullptr) engine::Log::Warning(std::string(Tag) + "StartSplash: no splash screen; loading at once");
        else engine::Log::Warning(std::string(Tag) + "StartSplash: the splash has no fading group; it is cut after its time");
        // Both cases end in the same callback as the fade: after 0 s without a splash, or after
        // 2.5 + 1 = 3.5 s with one that cannot fade, which is as long as the fading version takes.
        Invoke("SplashDone", splash == nullptr ? 0 : SplashSeconds + SplashFadeSeconds, faded, engine::TimeKind::Unscaled);
        return;
    }
    splash->SetActive(true);
    group->Alpha = 1;
    // The alpha stays at 1 for the 2.5 s delay and then falls to 0 in 1 s. Unscaled time keeps
    // this independent of the game's time scale.
    engine::Tweens::Fade(*group, 0, SplashFadeSeconds)
        .SetDelay(static_cast<float>(SplashSeconds))
        .SetUpdate(engine::TimeKind::Unscaled)
        .OnComplete(faded);
}

float LoadingController::FrameSeconds() const { return GetRuntime().Time().UnscaledDeltaTime(); }

void LoadingController::CountWaitingFrame() {
    loadingTime += FrameSeconds();
    UpdateLoadingBarProgress(loadingTime);
}

engine::Routine LoadingController::StartLoadingScreen() {
    if (engine::GameObject* screen = LoadingScreen.Get()) screen->SetActive(true);
    loadingSceneName = HomeSceneName;
    loadOperation = GetRuntime().Scenes().LoadSceneAsync(loadingSceneName);
    // FinalPhase sets this back to true. If the load could not start, the routine still runs on,
    // and RunAppOpenStep then counts the scene's progress as 0, which rules out the app-open ad.
    if (loadOperation) loadOperation->AllowSceneActivation = false;
    else engine::Log::Error(std::string(Tag) + "StartLoadingScreen: the home scene \"" + loadingSceneName + "\" cannot be loaded");
    appOpenAdShown = false;
    step = 0;

    // A pass runs the current step to its end, including the waits inside it, before the frame is
    // counted and the next pass begins.
    while (!loadingDone) {
        UpdateLoadingBarProgress(loadingTime);
        co_await RunStep();
        loadingTime += FrameSeconds();
        co_await engine::EndOfFrame();
    }
    co_await FinalPhase();
}

engine::Routine LoadingController::RunStep() {
    switch (step) {
    // These passes just advance the counter, so the service set-up runs on the fourth pass, after
    // the loading screen was switched on.
    case 0:
    case 1:
    case 2: ++step; break;
    case 3:
        SetUpAdsAndServices();
        ++step;
        break;
    case 4:
        ShowVersionAndStartMessaging();
        ++step;
        break;
    // The order matters: the sign-in result is read after the wait for it, and WaitForLiveOps
    // needs the task that the first call stores.
    case 5:
        StartRemoteValuesAndServices();
        co_await WaitForRemoteValuesAndSignIn();
        StartExternalOffersIfSignedIn();
        co_await WaitForLiveOps();
        ++step;
        break;
    // The step number stays at 6, so this repeats each pass until RunAppOpenStep sets loadingDone.
    case 6: co_await RunAppOpenStep(); break;
    default: break;
    }
}

// The ad configuration is set before the hub's Initialize, so that call already runs with the
// choice made for this player. The placement's object is activated before LoadAd is called on it.
void LoadingController::SetUpAdsAndServices() {
    GMAImmersiveAdAppLoaderPlacement* placement = immersiveAppLoader.Get();
    if (IAPDataManager::IsDisableAds()) {
        DarvostServices::SetAdConfig(false, false, false, false);
        if (placement != nullptr) placement->GetGameObject().SetActive(false);
    } else {
        DarvostServices::SetAdConfig(true, true, true, false);
        if (placement != nullptr) {
            placement->GetGameObject().SetActive(true);
            placement->LoadAd();
        }
    }
    if (DarvostServices* hub = DarvostServices::Instance()) hub->Initialize();
    else engine::Log::Error(std::string(Tag) + "no DarvostServices: the outside services are not started");
}

// The parts do not depend on each other: without the version text or FIAMIntegration the rest
// still runs, and the user properties are set from the player's record.
void LoadingController::ShowVersionAndStartMessaging() {
    if (engine::Text* version = VersionInfo.Get())
        version->SetText(Corvend::LocalizationExtentions::TextOr("txtVersion", "Version: {0}", GameVersionInfo::BUILD_VERSION()));
    if (FIAMIntegration* messaging = FIAMIntegration::Instance()) messaging->Initialize();
    else engine::Log::Error(std::string(Tag) + "no FIAMIntegration: in-app messaging is not started");
    TilvaroUserData& record = TilvaroUserData::Instance();
    UserProperty::SetJourneyLevel(record.SecuredData.JourneyLevel);
    UserProperty::SetExternalOfferUserRewarded(record.PemrakExternalOffers.HasClaimedAnyReward);
}

void LoadingController::StartRemoteValuesAndServices() {
    // Started ahead of the holder check, so a missing GameConfigController still leaves
    // WaitForLiveOps a task to wait for.
    liveOpsTask = KinoaIntegration::Instance().InitializeAsync();
    GameConfigController* holder = GameConfigController::Instance();
    if (holder == nullptr) {
        engine::Log::Error(std::string(Tag) + "no GameConfigController: the game starts with its design-time values");
        return;
    }
    // Subscribed before Initialize, so the handler is in place for whatever that call sets off.
    RemoteValuesHandler::Subscribe(*holder);
    holder->Initialize();
}

engine::Routine LoadingController::WaitForRemoteValuesAndSignIn() {
    // The sign-in has to be processed here, not successful; StartExternalOffersIfSignedIn looks at
    // the result. Without a GameConfigController this stays false and the wait runs to its bound.
    auto ready = [] {
        const GameConfigController* holder = GameConfigController::Instance();
        return holder != nullptr && holder->fetchCompleted && FirebaseManager::IsAnonymousSignInProcessed.load();
    };
    // Time counted earlier shortens this wait: with 0.1 s of 5 s used, about 4.9 s remain, and
    // WaitForLiveOps gets what is left after that.
    while (!ready() && !BoundReached()) {
        CountWaitingFrame();
        co_await engine::EndOfFrame();
    }
}

// A sign-in still pending when the wait reached its bound is treated like a failed one.
void LoadingController::StartExternalOffersIfSignedIn() {
    if (!FirebaseManager::IsAnonymousSignedIn.load()) {
        engine::Log::Error(SignInFailed);
        return;
    }
    if (PemrakExternalOffersIntegration* offers = PemrakExternalOffersIntegration::Instance()) offers->Initialize();
}

// Reaching the bound ends the waiting, not the task, which stays in liveOpsTask. If the earlier
// wait used up the bound, this returns without waiting a frame.
engine::Routine LoadingController::WaitForLiveOps() {
    while (liveOpsTask && !liveOpsTask->IsCompleted() && !BoundReached()) {
        CountWaitingFrame();
        co_await engine::EndOfFrame();
    }
}

// Gathers the facts anew on each call and acts on the rule's outcome. With app-open ads allowed,
// an ad ready and a bound of 5 s, a scene progress of 0.5 at 4 s means Wait; progress 0.9 a moment
// later means ShowAd; if the time passes 5 s first, the loading ends without an ad.
engine::Routine LoadingController::RunAppOpenStep() {
    const GameConfigController* holder = GameConfigController::Instance();
    AppOpenAdRule::Facts facts;
    facts.AdsRemoved = IAPDataManager::IsDisableAds();
    facts.AppOpenEnabled = AppLovinManager::IsAppOpenAdEnabled;
    facts.FirstOpen = DarvostServices::IsFirstOpen;
    facts.ShowOnFirstLaunch = holder != nullptr && holder->showAppOpenAdOnFirstLaunch;
    facts.AlreadyShown = appOpenAdShown;
    // The short circuit skips asking for an ad when ads are removed or app-open ads are off.
    facts.AdReady = !facts.AdsRemoved && facts.AppOpenEnabled && AppLovinManager::IsAppOpenAdReady();
    facts.SceneProgress = loadOperation ? loadOperation->Progress() : 0;
    facts.LoadingTime = loadingTime;
    facts.MaxLoadingTime = MaxLoadingTime;
    switch (AppOpenAdRule::Decide(facts)) {
    case AppOpenAdRule::Outcome::SwitchAdsOff:
        AppLovinManager::IsAppOpenAdEnabled = false;
        AppLovinManager::DisableForceAds();
        loadingDone = true;
        break;
    case AppOpenAdRule::Outcome::ShowAd:
        AppLovinManager::ShowAppOpenAd();
        // loadingDone is set after this wait, so FinalPhase does not start during it.
        co_await engine::WaitForSecondsRealtime(AfterAppOpenAdSeconds);
        appOpenAdShown = true;
        loadingDone = true;
        break;
    case AppOpenAdRule::Outcome::Done: loadingDone = true; break;
    case AppOpenAdRule::Outcome::Wait: break;
    }
}

// The preload is optional: with ads removed, the integration disabled or no instance, the launch
// goes on without it.
void LoadingController::RequestNativeAds() {
    if (GMAImmersiveIntegration::IsDisabled || IAPDataManager::IsDisableAds()) return;
    GMAImmersiveIntegration* integration = GMAImmersiveIntegration::Instance();
    if (integration == nullptr) return;
    for (const char* placement : NativeAdPlacements) integration->RequestCanvasAd(placement, nullptr, nullptr);
}

// Runs whatever outcome ended the loop. The home scene is released last, because it replaces the
// scene that holds the ad, the bar and the Continue button used here.
engine::Routine LoadingController::FinalPhase() {
    RequestNativeAds();

    showContinue = false;
    loaderAdWaitLeft = LoaderAdWaitSeconds;
    // The placement is looked up on each pass, as it can go away during a wait. An ad still
    // loading gets up to 2 s; a status other than Loaded or Loading ends the wait at once.
    while (GMAImmersiveAdAppLoaderPlacement* placement = immersiveAppLoader.Get()) {
        if (placement->CurrentStatus == LoaderStatus::Loaded) {
            showContinue = true;
            // Holds until the ad's own TimePassed reaches 1 s, so a reading of 0.6 s leaves about
            // 0.4 s to wait.
            while (immersiveAppLoader && immersiveAppLoader->TimePassed() < LoaderAdVisibleSeconds) {
                loaderAdVisibleTime = immersiveAppLoader->TimePassed();
                co_await engine::EndOfFrame();
            }
            break;
        }
        if (placement->CurrentStatus != LoaderStatus::Loading || loaderAdWaitLeft <= 0) break;
        loaderAdWaitLeft -= FrameSeconds();
        co_await engine::EndOfFrame();
    }

    if (engine::Slider* bar = LoadingBar.Get()) {
        engine::Weak<engine::Slider> weakBar = bar;
        // The fill starts from the bar's current value and goes on after this block, so both
        // lambdas hold the bar weakly. With the bar gone the getter answers 1, the end value.
        engine::Tweens::Fill(
            *bar, [weakBar] { return weakBar ? weakBar->Value() : 1.f; },
            [weakBar](float value) {
                if (engine::Slider* shown = weakBar.Get()) shown->SetValue(value);
            },
            1.f, BarFillSeconds);
    }
    // Either wait covers the 0.3 s fill: 0.3 s if Continue comes next, 1 s if the home scene
    // follows directly.
    co_await engine::WaitForSecondsRealtime(showContinue ? WaitWithLoaderAd : WaitWithoutLoaderAd);

    engine::Button* button = BtnContinue.Get();
    if (showContinue && button != nullptr) {
        if (engine::GameObject* panel = PnlLoadingBar.Get()) panel->SetActive(false);
        // The loop below ends when the listener added in Awake hides the button on a tap, or when
        // the button is gone. MaxLoadingTime does not limit it.
        button->GetGameObject().SetActive(true);
        while (BtnContinue && BtnContinue->GetGameObject().ActiveSelf()) co_await engine::EndOfFrame();
    } else if (showContinue) {
        engine::Log::Warning(std::string(Tag) + "FinalPhase: no Continue button; the home scene opens without the tap");
    }

    if (loadOperation) loadOperation->AllowSceneActivation = true;
    handedOver = true;
    if (PemrakExternalOffersIntegration* offers = PemrakExternalOffersIntegration::Instance())
        offers->SetupAfterAppLaunchComplete(loadingSceneName);
}

} // namespace Controller
