/*
 * Opens the sales popups one after another without a window and saves a picture of each, at 540
 * and again at 1080 pixels wide. A test sets the coupons, times or language first, opens a popup
 * as an overlay and hands over to Shoot, which lets it settle, renders it and checks the panel.
 * CloseAll stands between two popups so that the next picture shows one alone. Coupons live in the
 * player record, so they are cleared separately.
 */
#include "shop/SalesFixture.h"

#include "foundation/core/SceneObjects.h"
#include "shell/localization/LocalizationManager.h"
#include "shop/sales/StarterPackPopup.h"
#include "shop/sales/UIButtonJumpLevels.h"
#include "shop/sales/UIHalloweenPopup.h"
#include "shop/sales/UIPopupCoupon.h"
#include "shop/sales/UIPopupHighRoller.h"
#include "shop/sales/UIPopupShopItem.h"
#include "shop/sales/UIPopupShopItemCustom1.h"
#include "shop/sales/UIPopupTheHammer.h"
#include "shop/sales/VIPOfferPopup.h"
#include "support/ScreenShot.h"

#include <memory>
#include <string>

namespace {

using shop_tests::SalesFixture;

// Every sales popup drawn headless at half and at the full reference size.
class SalesScreenshotTest : public SalesFixture, public ::testing::WithParamInterface<int> {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no popup is opened when the
    // screenshot helper is not ready.
    void SetUp() override { ASSERT_TRUE(shot.Ready()); }
    // The width is part of the file name so that the two sizes do not overwrite each other:
    // "coupon" becomes sales_coupon_540.png and sales_coupon_1080.png.
    void Shoot(const std::string& what) {
        driver.StepSeconds(0.6);
        const engine::PixelBuffer frame =
            shot.Shoot(driver.Runtime, "sales_" + what + "_" + std::to_string(shot.Width()) + ".png");
        // The same point, x = 110 and y = 960, serves both widths. A 540 wide frame is only 960
        // high, so the point is meant in units of the 1080 x 1920 size, not in pixels of the
        // frame.
        EXPECT_TRUE(shot.PanelOverDimmed(frame, {540 - 430, 960})) << what;
    }
    template <class T>
    void ShowOffer(const std::string& id, bool hideAmount = false) {
        // T must accept a UIPopupShopItem::Data. Popups with a data type of their own, such as the
        // coupon and the starter pack, are opened directly instead.
        auto data = std::make_shared<UIPopupShopItem::Data>();
        data->ShopItemId = id;
        data->HideItemAmount = hideAmount;
        Ui().ShowUIGroupOverlay<T>(data);
    }

    // The multiplication comes first, so the integer division loses nothing: 540 * 16 / 9 = 960
    // and 1080 * 16 / 9 = 1920. Written as 16 / 9 first, the factor would shrink to 1.
    testing_support::ScreenShot shot{GetParam(), GetParam() * 16 / 9};
};

TEST_P(SalesScreenshotTest, TheSingleOfferPopups) {
    ShowOffer<UIPopupShopItem>("rewards_master");
    Shoot("offer_rewards_master");
    CloseAll();
    OwnCoupon("more_50_percent_values");
    ShowOffer<UIPopupShopItem>("score_madness");
    Shoot("offer_score_madness_coupon");
    CloseAll();
    // Without this the hammer would be drawn with two coupons in the record instead of the
    // discount alone.
    Record().Coupons.clear();
    OwnCoupon("discount_40_percent");
    ShowOffer<UIPopupTheHammer>("hammer");
    Shoot("offer_hammer_discount");
    CloseAll();
    Record().Coupons.clear();
    ShowOffer<UIPopupHighRoller>("high_roller");
    Shoot("offer_high_roller");
    CloseAll();
    ShowOffer<UIPopupShopItemCustom1>("no_ads", true);
    Shoot("offer_no_ads");
    CloseAll();
    ShowOffer<UIPopupShopItemCustom1>("rotate_bundle");
    Shoot("offer_rotate_bundle");
}

TEST_P(SalesScreenshotTest, TheCouponGiftAndTheSeasonalPopup) {
    auto coupon = std::make_shared<UIPopupCoupon::Data>();
    coupon->CouponId = "more_50_percent_values";
    Ui().ShowUIGroupOverlay<UIPopupCoupon>(coupon);
    Shoot("coupon");
    CloseAll();
    auto halloween = std::make_shared<UIHalloweenPopup::Data>();
    halloween->EventPopupShopItemId = "halloween_2025";
    Ui().ShowUIGroupOverlay<UIHalloweenPopup>(halloween);
    Shoot("halloween");
}

TEST_P(SalesScreenshotTest, TheStarterPackAndTheVipOffer) {
    TrustAt(Start);
    // The offer runs 26 * 3600 + 5 = 93605 seconds, a little over one day, so the remaining time
    // has a day, hours and seconds to show.
    Record().TrackingData.ActivateStarterPack(Start, Start.AddSeconds(int64_t{26 * 3600 + 5}));
    auto data = std::make_shared<StarterPackPopup::Data>();
    data->Screen = "offer";
    Ui().ShowUIGroupOverlay<StarterPackPopup>(data);
    Shoot("starter_pack");
    CloseAll();
    Ui().ShowUIGroupOverlay<VIPOfferPopup>();
    Shoot("vip");
}

TEST_P(SalesScreenshotTest, TheStarterPackInSpanish) {
    auto managers = SceneObjects::FindLive<Corvend::LocalizationManager>();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(managers.empty());
    Corvend::LocalizationManager* language = managers.front();
    ASSERT_NE(language, nullptr);
    // An entry matches by code or by name, and the loop does not stop at a match, so with several
    // the last one stays set.
    for (const auto& each : language->allLocalizedLanaguages)
        if (each.languageCode == "ES" || each.languageName == "Spanish") language->SetLocalizedLanguage(each);
    // The language is switched and given time before the popup is opened, so the popup is built
    // with the new language already in place.
    driver.StepSeconds(0.2);
    TrustAt(Start);
    Record().TrackingData.ActivateStarterPack(Start, Start.AddDays(1));
    Ui().ShowUIGroupOverlay<StarterPackPopup>(std::make_shared<StarterPackPopup::Data>());
    Shoot("starter_pack_es");
    CloseAll();
    ShowOffer<UIPopupShopItemCustom1>("no_ads", true);
    Shoot("offer_no_ads_es");
}

// The second argument names each run by its width, as in
// Sales/SalesScreenshotTest.TheStarterPackInSpanish/540.
INSTANTIATE_TEST_SUITE_P(Sales, SalesScreenshotTest, ::testing::Values(540, 1080),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
