/*
 * Gives each LiveOps test newly reset service singletons on top of the shared seams fixture.
 * Constructor and destructor run the same reset, and the destructor also removes the hooks, so
 * that what a test installs does not outlive it. The helpers run the start-up, reach the mirrored
 * player state and build feature settings for the fake to return.
 */
#pragma once

#include "liveops/InGameEventsManager.h"
#include "liveops/KinoaFeaturesSettingsService.h"
#include "liveops/KinoaGameEventsService.h"
#include "liveops/KinoaGameSessionService.h"
#include "liveops/KinoaIntegration.h"
#include "liveops/KinoaPlayerAccountService.h"
#include "liveops/KinoaPlayerStateService.h"
#include "liveops/KinoaSdkInitService.h"
#include "liveops/LiveOpsSeams.h"
#include "services/SeamsTestFixture.h"

namespace liveops_tests {

// The LiveOps services as a new launch has them, on the fake LiveOps SDK.
class LiveOpsFixture : public seams_tests::SeamsFixture {
protected:
    LiveOpsFixture() { ResetLiveOps(); }
    // Runs before the base class's destructor, so the seams are removed while that fixture still
    // exists. ApplyFeatureSettings is static and may hold a lambda that refers to a test's local
    // variable, so it has to be cleared.
    ~LiveOpsFixture() override {
        LiveOpsSeams::Uninstall();
        KinoaIntegration::ApplyFeatureSettings = nullptr;
        ResetLiveOps();
    }
public:
    static void ResetLiveOps() {
        KinoaIntegration::ResetInstance();
        KinoaSdkInitService::ResetInstance();
        KinoaPlayerAccountService::ResetInstance();
        KinoaPlayerStateService::ResetInstance();
        KinoaGameSessionService::ResetInstance();
        KinoaGameEventsService::ResetInstance();
        KinoaFeaturesSettingsService::ResetInstance();
    }

protected:
    static KinoaPlayerState& State() { return KinoaPlayerStateService::Instance().PlayerState; }

    // Runs the start-up to its end (the fake answers at once).
    engine::Task<engine::Unit> StartUp() {
        auto task = KinoaIntegration::Instance().InitializeAsync();
        // One frame is run here; a test that scripts a missing answer gets the task back
        // unfinished and has to step on itself.
        driver.Step();
        return task;
    }

    static sdk::KinoaSdk::FeatureSettings Setting(const std::string& key, const std::string& version,
                                                  sdk::KinoaSdk::FeatureSettingsStatus status, nlohmann::json data,
                                                  const std::string& checksum = "c1") {
        sdk::KinoaSdk::FeatureSettings setting;
        setting.Request.Key = key;
        setting.Request.Version = version;
        setting.Status = status;
        setting.Checksum = checksum;
        setting.Data = std::move(data);
        return setting;
    }
};

} // namespace liveops_tests
