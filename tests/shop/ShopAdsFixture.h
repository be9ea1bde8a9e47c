/*
 * Gives ad tests a hub, an ad manager and a rewarded waterfall on one scene object, with fixed
 * unit ids to expect. A test calls MakeAds before it uses the three pointers. The manager keeps
 * static state, so it is reset both before and after a test.
 */
#pragma once

#include "services/SeamsTestFixture.h"
#include "shop/AppLovinManager.h"
#include "shop/RvController.h"

namespace shop_tests {

using Format = sdk::AdMediationSdk::AdFormat;

// The hub with the ad manager and the rewarded waterfall on it, their unit
// lists set as scene data, the mediation SDK reported initialised.
class AdsFixture : public seams_tests::SeamsFixture {
protected:
    AdsFixture() { Darvost::Services::AppLovinManager::ResetForTests(); }
    ~AdsFixture() override {
        Darvost::Services::AppLovinManager::ResetForTests();
        // This callback is static and may capture a test's locals, so it must not outlive the
        // test.
        Darvost::Services::RvController::OnRewardedAdSucceeded = nullptr;
    }

    Darvost::Services::AppLovinManager& MakeAds(bool appOpen = true, bool banner = true, bool interstitial = true,
                                                bool rewarded = false, std::vector<std::string> waterfall = {"rv-a"}) {
        auto& root = Create("DarvostServices");
        hub = &root.AddComponent<DarvostServices>();
        ads = &root.AddComponent<Darvost::Services::AppLovinManager>();
        ads->SDKKey = "key";
        ads->AndroidAppOpenAdIds = {"aoa-1", "aoa-2"};
        ads->AndroidBannerIds = {"banner-1", "banner-2"};
        ads->AndroidInterstitialIds = {"inter-1", "inter-2"};
        ads->AndroidRewardedAdIds = {"rv-single"};
        ads->AmazonAds_AndroidAppID = "";
        ads->AmazonAds_AndroidInterstitialID = {"slot-1", "slot-2"};
        rv = &root.AddComponent<Darvost::Services::RvController>();
        rv->AndroidAdUnits = std::move(waterfall);
        // The order matters: unit lists first, then a frame, the ad config, the hub's start, and
        // last the SDK's notice that it is up.
        driver.Step();
        DarvostServices::SetAdConfig(appOpen, banner, interstitial, rewarded);
        hub->Initialize();
        mediation->SimulateInitialized();
        return *ads;
    }

    // These stay null until MakeAds runs. The components belong to the scene, so nothing here
    // deletes them.
    DarvostServices* hub = nullptr;
    Darvost::Services::AppLovinManager* ads = nullptr;
    Darvost::Services::RvController* rv = nullptr;
};

} // namespace shop_tests
