/*
 * Loads the design assets that ship with the game and checks them for gaps and contradictions. The
 * fixture wakes a DesignData component with the log captured, so a test body begins with a filled
 * design pointer and the lines logged on the way. The tests then go from the load itself to
 * lookups by id, to coupons and the smaller assets, and finally to CheckItems, which holds both
 * shop lists against the coupon table and the boosters in use. Many expected values repeat the
 * data itself, so editing an asset can require an edit here.
 */
#include "foundation/FoundationTestScene.h"

#include "engine/core/Log.h"
#include "foundation/design/DesignData.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/utils/EnumText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Design::DesignData;
using Design::ItemId;
using foundation_tests::SceneFixture;

namespace {

// The shipped catalogue, read as the game reads it: by the first DesignData to wake.
class FoundationShippedCatalogueTest : public SceneFixture {
protected:
    // The capture must exist before AddComponent, because loading happens while the component
    // wakes. It ends with this constructor, so its lines are kept in a member for the test body.
    FoundationShippedCatalogueTest() {
        engine::LogCapture log;
        design = &Create("Design").AddComponent<DesignData>();
        loadLines = log.Lines();
    }
    DesignData* design = nullptr;
    std::vector<engine::LogLine> loadLines;
};

TEST_F(FoundationShippedCatalogueTest, EveryAssetLoadsWithoutAComplaint) {
    // A captured line fails the test whatever its level. ADD_FAILURE does not stop the test, so
    // the log lines and the null assets below are reported in one run.
    for (const auto& line : loadLines) ADD_FAILURE() << line.Text;
    EXPECT_NE(design->ShopItemData, nullptr);
    EXPECT_NE(design->EventPopupShopItemData, nullptr);
    EXPECT_NE(design->CouponData, nullptr);
    EXPECT_NE(design->SubscriptionData, nullptr);
    EXPECT_NE(design->StarterPackData, nullptr);
    EXPECT_NE(design->OfferPopupData, nullptr);
    EXPECT_NE(design->RestorableItems, nullptr);
}

TEST_F(FoundationShippedCatalogueTest, EveryShopIdTheGameNamesResolves) {
    for (const char* id : {"no_ads", "rewards_master", "score_madness", "hammer", "high_roller", "rotate_bundle",
                           "small_skip_bundle", "big_skip_bundle", "huge_skip_bundle", "jump_levels_IAP"}) {
        // EXPECT keeps the loop going, so one run names each id that is absent. The two lookups
        // are asked separately and have to agree.
        EXPECT_NE(design->GetShopItemById(id), nullptr) << id;
        EXPECT_TRUE(design->IsInShop(id)) << id;
    }
    // Event items are looked up in their own list, not through GetShopItemById. The assert
    // protects the dereference that follows.
    ASSERT_NE(design->EventPopupShopItemData, nullptr);
    EXPECT_NE(design->EventPopupShopItemData->GetItemById("halloween_2025"), nullptr);
}

TEST_F(FoundationShippedCatalogueTest, CouponsHaveTheirKindsAndPresentationRules) {
    ASSERT_NE(design->CouponData, nullptr);
    // Coupon values are fractions: 0.5 belongs to the 50 percent id, 1.0 to the 100 percent id and
    // 0.4 to the 40 percent discount.
    const std::tuple<const char*, Design::CouponType, float> coupons[] = {
        {"more_50_percent_values", Design::CouponType::IncreaseReward, 0.5f},
        {"more_100_percent_values", Design::CouponType::IncreaseReward, 1.0f},
        {"discount_40_percent", Design::CouponType::DiscountPrice, 0.4f},
    };
    for (const auto& [id, type, value] : coupons) {
        const Design::Coupon* coupon = design->CouponData->GetCouponById(id);
        // Ends the whole test at the first absent coupon, since the lines after it dereference the
        // pointer.
        ASSERT_NE(coupon, nullptr) << id;
        EXPECT_EQ(coupon->Type, type) << id;
        EXPECT_FLOAT_EQ(coupon->CouponValue, value) << id;
        EXPECT_EQ(coupon->PlaceApply, Design::PlaceId::Shop) << id;
        // Stays false when no rule names the coupon, and a matching rule with an empty day list
        // sets it to false as well.
        bool presented = false;
        for (const auto& config : design->CouponData->CouponPresentConfigs)
            if (config.CouponId == id) presented = !config.PresentDays.empty();
        EXPECT_TRUE(presented) << id << " has a presentation rule with days";
    }
    // The opposite direction: a rule must point at an existing coupon, which also covers rules for
    // coupons not listed above.
    for (const auto& config : design->CouponData->CouponPresentConfigs) {
        EXPECT_NE(design->CouponData->GetCouponById(config.CouponId), nullptr) << config.CouponId;
        // Equal neighbours and an empty list count as sorted: 1, 3, 3 passes and 3, 1 fails.
        EXPECT_TRUE(std::is_sorted(config.PresentDays.begin(), config.PresentDays.end())) << config.CouponId;
    }
}

TEST_F(FoundationShippedCatalogueTest, SubscriptionStarterPackOfferAndHearts) {
    // The asserts come before the dereferences of each asset, so an absent one ends the test and
    // the groups after it are not reached.
    ASSERT_NE(design->SubscriptionData, nullptr);
    Design::Subscription* firstly = design->SubscriptionData->GetItemById("FirstlySubscription");
    ASSERT_NE(firstly, nullptr);
    EXPECT_GT(firstly->RewardIntervalDays, 0);
    // Compares pointers: the weekly and the monthly product must both lead back to the very same
    // entry, not to an equal one.
    EXPECT_EQ(design->SubscriptionData->GetItemByProductId(firstly->WeeklyProductId.GetProductId()), firstly);
    EXPECT_EQ(design->SubscriptionData->GetItemByProductId(firstly->MonthlyProductId.GetProductId()), firstly);
    EXPECT_FALSE(firstly->ItemsReward.empty());

    ASSERT_NE(design->StarterPackData, nullptr);
    EXPECT_GT(design->StarterPackData->LimitedTime, 0);
    // One booster anywhere in the rewards is enough, the others may be of another kind.
    bool hasBooster = false;
    for (const auto& reward : design->StarterPackData->RewardItems) hasBooster |= Design::ItemIdUtils::IsBooster(reward.Id);
    EXPECT_TRUE(hasBooster) << "the starter-pack popup presents boosters";

    ASSERT_NE(design->OfferPopupData, nullptr);
    EXPECT_GT(design->OfferPopupData->RepeatAfterGameplays, 0);

    ASSERT_NE(design->RestorableItems, nullptr);
    const auto* hearts = design->RestorableItems->Get(ItemId::Heart);
    ASSERT_NE(hearts, nullptr);
    // 1800 seconds is half an hour. These three numbers are pinned exactly, while the interval and
    // time checks above only ask for a positive value.
    EXPECT_EQ(hearts->RestoreTimeInSeconds, 1800);
    EXPECT_EQ(hearts->RestoreAmount, 1);
    EXPECT_EQ(hearts->StopRestoreThreshold, 5);
    // The asset entry and the helper in code must agree that hearts restore.
    EXPECT_TRUE(Design::ItemIdUtils::IsRestorable(ItemId::Heart));
}

// Checks an item list against what the store and the shop screens rely on.
void CheckItems(const std::vector<Design::ShopItem>& items, const Design::CouponData& coupons,
                const RemoteConfigs::BoostersInUse& inUse) {
    // Both sets live for one call, so ids and products have to be unique within a list; the two
    // lists are not compared with each other.
    std::set<std::string> ids, products;
    for (const auto& item : items) {
        SCOPED_TRACE(item.Id);
        EXPECT_TRUE(ids.insert(item.Id).second) << "duplicate id";
        EXPECT_FALSE(item.Title.empty());
        EXPECT_FALSE(item.Descriptions.empty());
        EXPECT_FALSE(item.AndroidProductId.empty());
        EXPECT_TRUE(products.insert(item.AndroidProductId).second) << "product sold twice";
        EXPECT_TRUE(item.ProductType == 0 || item.ProductType == 1);
        EXPECT_GT(item.Price.Value, 0);
        EXPECT_GE(item.CouponTypeAllowed, 0);
        EXPECT_LE(item.CouponTypeAllowed, 3);
        for (const auto& discount : item.DiscountProductIds) {
            EXPECT_NE(coupons.GetCouponById(discount.CouponId), nullptr) << discount.CouponId;
            // Discount products go into the same set as the full-price ones, so a discount may
            // reuse neither its own item's product nor one seen earlier in the list.
            EXPECT_TRUE(products.insert(discount.AndroidProductId).second) << discount.AndroidProductId;
        }
        for (const auto& reward : item.ItemsReward) {
            EXPECT_TRUE(EnumText::IsDefined(reward.Id));
            EXPECT_GT(reward.Amount, 0);
            if (Design::ItemIdUtils::IsBooster(reward.Id)) {
                // The reward id is converted first because the list of boosters in use holds skill
                // button ids.
                SkillButtonID skill = Design::ItemIdUtils::ToSkillButtonID(reward.Id);
                EXPECT_NE(std::find(inUse.BoosterIdsInUse.begin(), inUse.BoosterIdsInUse.end(), skill),
                          inUse.BoosterIdsInUse.end())
                    << "a booster the play screen does not offer";
            }
        }
        // Every mark in the texts names one of the item's rewards.
        for (const auto& texts : {item.GetAllDescriptions(0.5f, "#FF3838", "#00A349", 100),
                                  item.GetAllDescriptionsPopup(0, "#C5814F", "#417ED1", 130)})
            for (const auto& text : texts) EXPECT_EQ(text.find('{'), std::string::npos) << text;
    }
}

TEST_F(FoundationShippedCatalogueTest, ItemsAreSellableAndTheirTextsResolve) {
    ASSERT_NE(design->ShopItemData, nullptr);
    ASSERT_NE(design->CouponData, nullptr);
    // The main list and the event popup list pass the same checks, against the same coupons and
    // boosters.
    CheckItems(design->ShopItemData->Items, *design->CouponData, design->BoostersInUse);
    CheckItems(design->EventPopupShopItemData->Items, *design->CouponData, design->BoostersInUse);

    const Design::ShopItem* noAds = design->GetShopItemById("no_ads");
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(noAds->GetProductId(), "game.darvost.quellin.removeads") << "the store knows the ad-removal product";
    EXPECT_EQ(noAds->CouponTypeAllowed, 1) << "ad removal takes discounts only";
    // The whole vector is compared, so an extra reward or an amount other than 1 fails.
    EXPECT_EQ(noAds->ItemsReward, (std::vector<Design::Item>{{ItemId::NoAds, 1}}));
}

} // namespace
