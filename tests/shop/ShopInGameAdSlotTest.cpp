/*
 * Checks the ad slots placed inside game screens and the camera that renders them. A slot turns
 * load results into analytics events chosen by its screen id, sent to Firebase unless the screen
 * supplies its own LogEvent. The integration holds the rendering camera and passes it to the SDK,
 * and a camera that is destroyed must be withdrawn from both.
 */
#include "services/SeamsTestFixture.h"

#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "shop/GMAImmersiveAdPlacement.h"
#include "shop/GMAImmersiveCamera.h"
#include "shop/GMAImmersiveIntegration.h"

namespace {

using seams_tests::SeamsFixture;

class ShopInGameAdSlotTest : public SeamsFixture {
protected:
    // Both flags are static and could carry over from another test, so they are set before the
    // integration is created and has its first frame.
    ShopInGameAdSlotTest() {
        FirebaseManager::IsFirebaseReady = true;
        GMAImmersiveIntegration::IsDisabled = false;
        integration = &Create("Gma").AddComponent<GMAImmersiveIntegration>();
        driver.Step();
    }

    GMAImmersiveAdPlacement& Slot(const std::string& screenId) {
        auto& slot = Create("AdPlacement").AddComponent<GMAImmersiveAdPlacement>();
        // The id is set after the component was added, and the events still follow it.
        slot._screenId = screenId;
        return slot;
    }

    GMAImmersiveIntegration* integration = nullptr;
};

// Event names do not simply repeat the id: "level_complete" reports as level_end and "retry" as
// level_fail. An unknown id such as "shop" still writes its log lines but sends no event.
TEST_F(ShopInGameAdSlotTest, EachScreenReportsItsOwnEventsAndOtherIdsReportNone) {
    struct Case {
        std::string screenId;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"level_map", {"native_immersive_level_map_ad_shown", "native_immersive_level_map_ad_not_shown"}},
        {"level_complete", {"native_immersive_level_end_ad_shown", "native_immersive_level_end_ad_not_shown"}},
        {"retry", {"native_immersive_level_fail_ad_shown", "native_immersive_level_fail_ad_not_shown"}},
        {"shop", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenId);
        // The recorders gather over the whole test, so without clearing them a case would see the
        // events and log lines of those before it.
        firebase->Calls.Clear();
        log.Clear();
        auto& slot = Slot(c.screenId);
        slot.OnAdLoaded();
        slot.OnAdFailedToLoad("no fill");
        EXPECT_EQ(FirebaseEvents(), c.events);
        EXPECT_TRUE(log.Contains("[GMAImmersiveAdPlacement] Ad loaded"));
        EXPECT_TRUE(log.Contains("[GMAImmersiveAdPlacement] Ad failed to load: no fill"));
    }
    // Compared as an ordered list, so a new, removed or moved screen id has to be changed here as
    // well.
    EXPECT_EQ(std::vector<std::string_view>(GMAImmersiveAdPlacement::GetAllScreenIds().begin(),
                                            GMAImmersiveAdPlacement::GetAllScreenIds().end()),
              (std::vector<std::string_view>{"level_map", "level_complete", "retry"}));
}

TEST_F(ShopInGameAdSlotTest, AScreenCanRouteTheEventsAndHideTheSlot) {
    std::vector<std::string> routed;
    auto& slot = Slot("retry");
    // A callback replaces the Firebase report and does not add to it, as the empty event list
    // below shows.
    slot.LogEvent = [&routed](const std::string& event) { routed.push_back(event); };
    slot.OnAdLoaded();
    EXPECT_EQ(routed, std::vector<std::string>{"native_immersive_level_fail_ad_shown"});
    EXPECT_TRUE(FirebaseEvents().empty());
    slot.Hide();
    EXPECT_FALSE(slot.GetGameObject().ActiveSelf());
}

TEST_F(ShopInGameAdSlotTest, ACameraGoingAwayClearsTheRenderingCameraOnlyWhenItIsThatOne) {
    engine::Scene& scene = Scene();
    GMAImmersiveCamera& first = GMAImmersiveCamera::CreateIn(scene);
    GMAImmersiveCamera& second = GMAImmersiveCamera::CreateIn(scene);
    ASSERT_NE(first.Cam(), nullptr);
    // Only the first camera is handed over. The second exists to show that its going away is
    // compared with the current one and not taken as a reason to clear.
    integration->SetRenderingCam(first.Cam());

    // The object is destroyed within the call, so the result can be checked without stepping a
    // frame.
    driver.Runtime.DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(integration->RenderingCam(), first.Cam()) << "another camera leaving changes nothing";
    EXPECT_NE(inGameAds->RenderingCamera, nullptr);

    // The first camera must not be used after this, which is why the checks below compare with
    // null.
    driver.Runtime.DestroyImmediate(first.GetGameObject());
    EXPECT_EQ(integration->RenderingCam(), nullptr);
    EXPECT_EQ(inGameAds->RenderingCamera, nullptr) << "the SDK holds no weak handle";
    // The SDK is told about the removal by a call of its own, and is not left to notice that the
    // camera is gone.
    EXPECT_EQ(inGameAds->Calls.Last("SetRenderingCamera").Args["set"], false);
}

} // namespace
