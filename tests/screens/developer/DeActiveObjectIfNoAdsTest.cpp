/*
 * Checks that an object carrying the component is switched off when the player has ads removed and
 * left on otherwise. The fixture routes the ad-removal question to its own flag, and each banner
 * is built and stepped once before its state is read.
 */
#include "screens/developer/DeActiveObjectIfNoAds.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "services/PlayerRecordOperations.h"
#include "shop/IAPDataManager.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class DeActiveObjectIfNoAdsTest : public ::testing::Test {
protected:
    DeActiveObjectIfNoAdsTest() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        PlayerRecordOperations::IsNoAdsActivated = [this] { return noAds; };
    }
    ~DeActiveObjectIfNoAdsTest() override {
        // The hook captures this fixture, so it has to be cleared before the fixture is gone; the
        // static developer switch would likewise outlast the test.
        PlayerRecordOperations::Reset();
        IAPDataManager::DeveloperAdsSwitch = nullptr;
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }
    engine::GameObject& Banner() {
        engine::GameObject& object = scene->CreateObject("AdBanner");
        object.AddComponent<DeActiveObjectIfNoAds>();
        // The component acts within this step, so noAds must be set before Banner() is called.
        driver.Step();
        return object;
    }

    testing_support::TempFolder folder;
    testing_support::FrameDriver driver;
    engine::Scene* scene = &driver.LoadEmptyScene();
    bool noAds = false;
};

TEST_F(DeActiveObjectIfNoAdsTest, TheObjectStaysOnlyForPlayersWhoSeeAds) {
    EXPECT_TRUE(Banner().ActiveSelf());
    noAds = true;
    EXPECT_FALSE(Banner().ActiveSelf());
}

#if !TILVARO_DEVELOPER
// Release builds have no developer panel, so nothing may switch ads off through its hook.
TEST_F(DeActiveObjectIfNoAdsTest, AReleaseBuildIgnoresTheDeveloperAdsSwitch) {
    IAPDataManager::DeveloperAdsSwitch = [] { return true; };
    EXPECT_FALSE(IAPDataManager::IsDisableAds());
    EXPECT_TRUE(Banner().ActiveSelf());
}
#endif

} // namespace
