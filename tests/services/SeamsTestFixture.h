/*
 * Gives service tests a private world: their own folder and preferences file, recording fakes
 * installed in the SDK registry, and a loaded Main scene stepped by hand. Construction clears
 * shared leftovers first, then installs the fakes, then loads the scene, so components that a test
 * creates find the recorders already in place. Tests call the services and read the outcome from
 * the fakes, the captured log or the small helpers. Destruction flushes pending writes before it
 * clears shared state and deletes the folder. The registry, the preferences and the service flags
 * are reached statically, so this order keeps one test's state out of the next.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveWriter.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/MainThread.h"
#include "foundation/userdata/PlayerStateMirror.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "sdk/ads/FakeAdMediation.h"
#include "sdk/ads/FakeAmazonAds.h"
#include "sdk/ads/FakeAudioAds.h"
#include "sdk/ads/FakeInGameAds.h"
#include "sdk/analytics/FakeByteBrew.h"
#include "sdk/analytics/FakeFirebaseAnalytics.h"
#include "sdk/analytics/FakeGameAnalytics.h"
#include "sdk/attribution/FakeAdjust.h"
#include "sdk/auth/FakeFirebaseApp.h"
#include "sdk/auth/FakeFirebaseAuth.h"
#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/crash/FakeCrashlytics.h"
#include "sdk/liveops/FakeKinoa.h"
#include "sdk/messaging/FakeFirebaseMessaging.h"
#include "sdk/network/FakeConnectivity.h"
#include "sdk/offers/FakeMistplay.h"
#include "sdk/social/FakeFacebook.h"
#include "sdk/social/FakeGamesServices.h"
#include "sdk/store/FakeStore.h"
#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "services/DarvostServices.h"
#include "services/FirebaseManager.h"
#include "services/PlayerRecordOperations.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace seams_tests {

// Every outside service replaced by its recording fake, a fresh data folder
// and preferences, one loaded scene on a manual clock, and the class-wide
// state of the services as a new process has it.
class SeamsFixture : public ::testing::Test {
protected:
    SeamsFixture() {
        // The process id separates test binaries running in parallel, and the counter separates
        // fixtures within one process. In process 4321 the first two folders end in "4321-0" and
        // "4321-1".
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("tilvaro-seams-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a folder of the same name may remain from a run that ended
        // without its destructor.
        std::filesystem::remove_all(folder);
        // A failed write kept for its retry by an earlier test would stand in front of this test's.
        engine::SaveWriter::Shared().ResetForTests();
        engine::DataFolder::Set(folder);
        engine::Preferences::Open(folder / "prefs.json");
        engine::MainThread::Clear();
        // Runs before the fakes go in, so flags and hooks set by an earlier test are gone by the
        // time this test's components are created.
        ResetServices();
        // The fixture keeps its own shared_ptr to each fake, so a test can still inspect the
        // recorder that the services reach through the registry.
        sdk::SdkRegistry::Install(firebase);
        sdk::SdkRegistry::Install(gameAnalytics);
        sdk::SdkRegistry::Install(byteBrew);
        sdk::SdkRegistry::Install(crashlytics);
        sdk::SdkRegistry::Install(adjust);
        sdk::SdkRegistry::Install(mediation);
        sdk::SdkRegistry::Install(amazon);
        sdk::SdkRegistry::Install(inGameAds);
        sdk::SdkRegistry::Install(audioAds);
        sdk::SdkRegistry::Install(store);
        sdk::SdkRegistry::Install(kinoa);
        sdk::SdkRegistry::Install(firebaseApp);
        sdk::SdkRegistry::Install(auth);
        sdk::SdkRegistry::Install(messaging);
        sdk::SdkRegistry::Install(games);
        sdk::SdkRegistry::Install(facebook);
        sdk::SdkRegistry::Install(mistplay);
        sdk::SdkRegistry::Install(connectivity);
        // The three scenes are registered with builders that do nothing, so a test starts with no
        // objects from them and adds just the components it needs.
        driver.Runtime.Scenes().Register("_Tilvaro/Scenes/Main", [](engine::Scene&) {}, 0);
        driver.Runtime.Scenes().Register("_Tilvaro/Scenes/LevelMap", [](engine::Scene&) {}, 0);
        driver.Runtime.Scenes().Register("_Tilvaro/Scenes/Gameplay", [](engine::Scene&) {}, 0);
        // Scene() dereferences the active scene without a check, so one has to be loaded before a
        // derived constructor calls Create().
        driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/Main");
        driver.Step();
    }

    // The driver is a member, so the scene and its components still exist while this body runs and
    // are destroyed only after it.
    ~SeamsFixture() override {
        // Writes still on their way would land after the folder is gone, in the next test's time.
        engine::SaveWriter::Shared().Flush();
        sdk::JournalWriter::Flush();
        ResetServices();
        sdk::SdkRegistry::ResetAll();
        engine::MainThread::Clear();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
        // The overload taking an error code reports failure through it, so a file that cannot be
        // removed does not throw out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        engine::SaveWriter::Shared().ResetForTests();
    }

public:
    // The services' class-wide state as a new process has it.
    static void ResetServices() {
        FirebaseManager::IsFirebaseReady = false;
        FirebaseManager::IsAnonymousSignedIn = false;
        FirebaseManager::IsAnonymousSignInProcessed = false;
        AnalyticsManager::SetLiveOpsSink(nullptr);
        // Cleared hooks matter as much as flags: a lambda left here by one test would still answer
        // for the next one.
        AnalyticController::RunningGameMode = nullptr;
        DarvostServices::IsFirstOpen = false;
        DarvostServices::SetAdConfig(true, true, true, true);
        DarvostServices::UANetworkHandler = nullptr;
        PlayerRecordOperations::Reset();
        PlayerStateMirror::Reset();
        TilvaroUserData::ResetInstanceForTests();
    }

protected:
    // The reference belongs to the scene active at the time of the call, so ask again after
    // loading another scene.
    engine::Scene& Scene() { return *driver.Runtime.Scenes().ActiveScene(); }
    engine::GameObject& Create(const std::string& name) { return Scene().CreateObject(name); }
    static engine::Preferences& Prefs() { return engine::Preferences::Instance(); }
    static TilvaroUserData& Record() { return TilvaroUserData::Instance(); }

    // The names of what a recorder saw, in order.
    static std::vector<std::string> Names(const sdk::CallRecorder& calls) { return calls.Names(); }
    // The event names Firebase received, in order.
    std::vector<std::string> FirebaseEvents() const {
        // Collects the names from the recorded LogEvent calls and leaves out other Firebase calls
        // such as SetUserProperty. An event still held back for readiness is not in the list.
        std::vector<std::string> out;
        for (const auto& call : firebase->Calls.Calls("LogEvent")) out.push_back(call.Args["name"]);
        return out;
    }

    std::filesystem::path folder;
    // Declared before the fakes and the driver, so it is built before them and outlives them, and
    // it already exists when the constructor body runs.
    engine::LogCapture log;
    std::shared_ptr<sdk::FakeFirebaseAnalytics> firebase = std::make_shared<sdk::FakeFirebaseAnalytics>();
    std::shared_ptr<sdk::FakeGameAnalytics> gameAnalytics = std::make_shared<sdk::FakeGameAnalytics>();
    std::shared_ptr<sdk::FakeByteBrew> byteBrew = std::make_shared<sdk::FakeByteBrew>();
    std::shared_ptr<sdk::FakeCrashlytics> crashlytics = std::make_shared<sdk::FakeCrashlytics>();
    std::shared_ptr<sdk::FakeAdjust> adjust = std::make_shared<sdk::FakeAdjust>();
    std::shared_ptr<sdk::FakeAdMediation> mediation = std::make_shared<sdk::FakeAdMediation>();
    std::shared_ptr<sdk::FakeAmazonAds> amazon = std::make_shared<sdk::FakeAmazonAds>();
    std::shared_ptr<sdk::FakeInGameAds> inGameAds = std::make_shared<sdk::FakeInGameAds>();
    std::shared_ptr<sdk::FakeAudioAds> audioAds = std::make_shared<sdk::FakeAudioAds>();
    std::shared_ptr<sdk::FakeStore> store = std::make_shared<sdk::FakeStore>();
    std::shared_ptr<sdk::FakeKinoa> kinoa = std::make_shared<sdk::FakeKinoa>();
    std::shared_ptr<sdk::FakeFirebaseApp> firebaseApp = std::make_shared<sdk::FakeFirebaseApp>();
    std::shared_ptr<sdk::FakeFirebaseAuth> auth = std::make_shared<sdk::FakeFirebaseAuth>();
    std::shared_ptr<sdk::FakeFirebaseMessaging> messaging = std::make_shared<sdk::FakeFirebaseMessaging>();
    std::shared_ptr<sdk::FakeGamesServices> games = std::make_shared<sdk::FakeGamesServices>();
    std::shared_ptr<sdk::FakeFacebook> facebook = std::make_shared<sdk::FakeFacebook>();
    std::shared_ptr<sdk::FakeMistplay> mistplay = std::make_shared<sdk::FakeMistplay>();
    std::shared_ptr<sdk::FakeConnectivity> connectivity = std::make_shared<sdk::FakeConnectivity>();
    // Last, so its objects are destroyed while the fakes they listen to still exist.
    testing_support::FrameDriver driver;
};

} // namespace seams_tests
