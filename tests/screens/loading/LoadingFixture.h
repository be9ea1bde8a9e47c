#pragma once

#include "liveops/LiveOpsFixture.h"
#include "services/SeamsTestFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "foundation/config/GameConfigController.h"
#include "liveops/LiveOpsSeams.h"
#include "offers/AlmediaIntegration.h"
#include "offers/FluentIntegration.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/OffersSeams.h"
#include "offers/PemrakExternalOffersIntegration.h"
#include "offers/VybsIntegration.h"
#include "play/levels/LevelDesign.h"
#include "screens/loading/LoadingController.h"
#include "screens/loading/LoadingScene.h"
#include "screens/loading/RemoteValuesHandler.h"
#include "screens/loading/UpdateNotice.h"
#include "sdk/remoteconfig/FakeRemoteConfig.h"
#include "services/ServicesSeams.h"
#include "shell/navigation/GameScenes.h"
#include "shell/popups/GameVersionInfo.h"
#include "shop/AppLovinManager.h"
#include "shop/EventPopupManager.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/ShopSeams.h"
#include "support/PointerDriver.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace loading_tests {

using Format = sdk::AdMediationSdk::AdFormat;

// The real first scene on every fake outside service: the seams installed as
// the app installs them, the game's scenes registered, trusted time offline,
// links recorded instead of opened, and the process-wide state of the launch
// as a new process has it.
class LoadingFixture : public seams_tests::SeamsFixture {
protected:
    static constexpr float MaxLoadingTime = 5.f;
    static constexpr double SplashTotal = 3.5;
    static constexpr const char* Home = "_Tilvaro/Scenes/Main";

    LoadingFixture() {
        ResetLaunch();
        sdk::SdkRegistry::Install(remote);
        ServicesSeams::Install();
        ShopSeams::Install();
        LiveOpsSeams::Install();
        OffersSeams::Install();
        GameScenes::Register(driver.Runtime);
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        LoadingSettings settings;
        settings.MaxLoadingTime = MaxLoadingTime;
        settings.BuildVersion = "2.4.1";
        settings.StorePageUrl = "https://store.example/apps/tilvaro";
        options.Settings = settings;
        TrustedTimeSettings offline;
        offline.StartupUrl = "";
        offline.RefreshUrl = "";
        options.TrustedTime = offline;
    }

    ~LoadingFixture() override {
        engine::UrlOpener::SetLauncher(nullptr);
        OffersSeams::Uninstall();
        LiveOpsSeams::Uninstall();
        ShopSeams::Uninstall();
        ServicesSeams::Uninstall();
        // The scenes go first, while the fakes and hooks they reach still exist.
        driver.Runtime.Scenes().UnloadAll();
        ResetLaunch();
    }

public:
    // The launch's class-wide state (loading, ads, LiveOps, offers) as a new process has it.
    static void ResetLaunch() {
        Controller::LoadingController::ResetForTests();
        Controller::RemoteValuesHandler::ResetForTests();
        UpdateNotice::ResetForTests();
        Darvost::Services::AppLovinManager::ResetForTests();
        GMAImmersiveIntegration::IsDisabled = false;
        GameVersionInfo::ResetForTests();
        LevelDesign::LevelDesign::ResetInstanceForTests();
        liveops_tests::LiveOpsFixture::ResetLiveOps();
        AlmediaIntegration::ResetInstance();
        VybsIntegration::ResetInstance();
        FluentIntegration::ResetInstance();
        EventPopupManager::ResetInstance();
        PemrakExternalOffersIntegration::PackageHooks = {};
        MisplayHexIntegration::Screens = {};
    }

protected:

    // Builds the first scene; the home scene takes `homeLoadFrames` frames to load.
    void Launch(int homeLoadFrames = GameScenes::LoadFrames) {
        driver.Runtime.Scenes().Register(Home, [](engine::Scene& s) { GameScenes::BuildMain(s); }, homeLoadFrames);
        LoadingScene::Register(driver.Runtime, options);
        driver.Runtime.Scenes().LoadScene(LoadingScene::Name);
        driver.Step();
        controller = driver.Runtime.FindObjectOfType<Controller::LoadingController>(engine::Inactive::Include);
        ASSERT_TRUE(controller);
    }

    // Steps frames until `done` holds; the seconds that took, or none after `limit` seconds.
    std::optional<double> StepUntil(const std::function<bool()>& done, double limit) {
        const int frames = static_cast<int>(limit * 60) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return i / 60.0;
            driver.Step();
        }
        return done() ? std::optional<double>(limit) : std::nullopt;
    }
    // Through the splash, to the first frame of the loading routine (it shows the loading screen first).
    void PassSplash() {
        ASSERT_TRUE(StepUntil([this] { return controller && !controller->SplashScreen->ActiveSelf(); }, SplashTotal + 0.2))
            << "the loading routine never started";
        ASSERT_TRUE(LoadingVisible());
    }
    // Steps until the routine's own step counter reaches `step`.
    void StepToStep(int step) {
        ASSERT_TRUE(StepUntil([this, step] { return controller && controller->CurrentStep() >= step; }, 10))
            << "the routine never reached step " << step;
    }
    void StepToFinalPhase() {
        ASSERT_TRUE(StepUntil([] { return Controller::LoadingController::loadingDone; }, 15)) << "the loading never ended";
    }
    bool LoadingVisible() const {
        return controller && controller->LoadingScreen && controller->LoadingScreen->ActiveInHierarchy();
    }
    // Where the launch stands, for failure messages.
    std::string Describe() {
        std::string out = "scene " + driver.Runtime.Scenes().ActiveSceneName() + ", loadingTime " +
                          std::to_string(Controller::LoadingController::loadingTime) +
                          (Controller::LoadingController::loadingDone ? ", done" : ", not done");
        if (controller)
            out += ", step " + std::to_string(controller->CurrentStep()) + (controller->IsHandedOver() ? ", handed over" : "") +
                   (controller->ContinueNeeded() ? ", continue needed" : "");
        return out;
    }
    bool AtHome() { return driver.Runtime.Scenes().ActiveSceneName() == Home; }
    bool ContinueShown() const { return controller && controller->BtnContinue->GetGameObject().ActiveInHierarchy(); }

    // Remote values the next successful fetch delivers.
    void Deliver(sdk::RemoteConfigStore::Values values) { remote->Delivered = std::move(values); }
    // A later launch: the first launch is already recorded.
    void NotTheFirstLaunch() { Prefs().SetInt("first_open", 1); }
    // App-open ads switched on remotely, the mediation started and its first unit loaded.
    void AppOpenAdReady() {
        mediation->SimulateInitialized();
        mediation->SetReady(Format::AppOpen, Darvost::Services::AppLovinManager::CurrentAppOpenAdId(), true);
    }

    std::shared_ptr<sdk::FakeRemoteConfig> remote = std::make_shared<sdk::FakeRemoteConfig>();
    LoadingScene::Options options;
    engine::Weak<Controller::LoadingController> controller;
    std::vector<std::string> opened;
    testing_support::PointerDriver pointer{driver};
};

} // namespace loading_tests
