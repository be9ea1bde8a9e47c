/*
 * Puts shop screens, the local store's confirmation sheet and the test ads on screen in a running
 * scene and draws them into pictures. A test first builds the state it needs, shows the screen,
 * then calls Shoot, which steps the driver before drawing. Checks on the frames are coarse
 * brightness samples at points in reference units, so the same points serve both sizes. The sheet
 * and the ads answer through callbacks that write to locals of the test, which closes them itself
 * to see the answer.
 */
#include "shop/ShopScreensFixture.h"

#include "foundation/time/HttpDateText.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "shop/ui/ShopOverlay.h"
#include "shop/ui/UIStoreSheet.h"
#include "shop/ui/UITestAd.h"
#include "support/ScreenShot.h"

#include <memory>

namespace {

using shop_tests::ShopScreensFixture;

// The shop's screens and the local stand-ins' overlays drawn headless, each
// at half and at the full reference size.
class ShopScreenshotTest : public ShopScreensFixture, public ::testing::WithParamInterface<int> {
protected:
    // A fatal failure here keeps the test body from running, so nothing is drawn when the
    // screenshot support is not ready.
    void SetUp() override { ASSERT_TRUE(shot.Ready()); }
    std::string Name(const std::string& what) const { return "shop_" + what + "_" + std::to_string(shot.Width()) + ".png"; }
    engine::PixelBuffer Shoot(const std::string& what) {
        // At FrameDriver's default delta this is 600000 / 16667, rounded up to 36 frames between
        // showing a screen and drawing it.
        driver.StepSeconds(0.6);
        return shot.Shoot(driver.Runtime, Name(what));
    }
    // A light panel over the dimmed scene, which shows at the bottom-left corner.
    void ExpectPanel(const engine::PixelBuffer& frame, engine::Vector2 onPanel) {
        EXPECT_TRUE(shot.PanelOverDimmed(frame, onPanel));
    }

    // Multiplying first keeps the whole-number division exact: 540 * 16 / 9 = 960 and 1080 * 16 /
    // 9 = 1920.
    testing_support::ScreenShot shot{GetParam(), GetParam() * 16 / 9};
};

TEST_P(ShopScreenshotTest, TheShopAsItOpens) {
    OpenShop();
    ExpectPanel(Shoot("open"), {540 - 470, 960});
}

TEST_P(ShopScreenshotTest, TheShopWithABonusCouponScrolledToAnOffer) {
    OwnCoupon("more_50_percent_values");
    auto data = std::make_shared<UIShop::Data>();
    data->FocusItemId = "high_roller";
    OpenShop(data);
    ExpectPanel(Shoot("bonus_coupon"), {540 - 470, 960});
}

TEST_P(ShopScreenshotTest, TheShopWithTheDiscountCouponOwnedAdRemovalAndASubscription) {
    OwnCoupon("discount_40_percent");
    Record().SubscriptionData.ActiveSubscription(design->SubscriptionData->Items.front(), DateTime::FromParts(2026, 1, 1),
                                                 DateTime::FromParts(2026, 1, 8), "r");
    Record().TrackingData.AddShopItemBoughtTimes("score_madness", true);
    noAds = true;
    OpenShop();
    Shoot("discount_coupon");
}

TEST_P(ShopScreenshotTest, TheSubscriptionScreen) {
    auto data = std::make_shared<UISubscription::Data>();
    data->Place = "shop";
    Ui().ShowUIGroupOverlay<UISubscription>(data);
    ExpectPanel(Shoot("subscription"), {540 - 440, 960});
}

TEST_P(ShopScreenshotTest, TheLocalStoresConfirmationSheetOverTheShop) {
    OpenShop();
    bool decided = false;
    ShopOverlay::PresentSheet(*store->GetProduct("game.darvost.quellin.rewards_master"), [&decided](bool) { decided = true; });
    const engine::PixelBuffer frame = Shoot("store_sheet");
    EXPECT_GT(testing_support::ScreenShot::Luma(shot.At(frame, {540, 400})), 200) << "the white sheet at the bottom";
    EXPECT_FALSE(decided);
    // The callback has to run inside OnCancel, as no frame is stepped before the check.
    ShopOverlay::Current()->sheet.Get()->OnCancel();
    EXPECT_TRUE(decided);
}

TEST_P(ShopScreenshotTest, TheFullScreenTestAdsWithTheirCountdownAndClose) {
    OpenShop();
    bool closed = false;
    ShopOverlay::PresentAd({sdk::AdMediationSdk::AdFormat::Interstitial, "unit"}, [&closed](bool) { closed = true; });
    const engine::PixelBuffer counting = Shoot("test_ad_interstitial");
    EXPECT_LT(testing_support::ScreenShot::Luma(shot.At(counting, {40, 40})), 40) << "the ad covers the whole screen";
    // Shoot has already used 0.6 s, so this wait ends past the close delay.
    driver.StepSeconds(UITestAd::CloseDelaySeconds);
    Shoot("test_ad_closable");
    ShopOverlay::Current()->ad.Get()->OnClose();
    EXPECT_TRUE(closed);

    bool rewarded = false;
    // Stores the value handed over, so a callback that ran with false would still fail the check
    // below.
    ShopOverlay::PresentAd({sdk::AdMediationSdk::AdFormat::Rewarded, "unit"}, [&rewarded](bool reward) { rewarded = reward; });
    Shoot("test_ad_rewarded");
    driver.StepSeconds(UITestAd::RewardedSeconds);
    ShopOverlay::Current()->ad.Get()->OnClose();
    EXPECT_TRUE(rewarded);
    ShopOverlay::ShowBanner(true);
    Shoot("banner");
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopScreenshotTest, ::testing::Values(540, 1080),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
