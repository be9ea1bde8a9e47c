/*
 * Checks how the design data answers lookups, decides whether an interstitial may show and treats
 * a second instance, and how the asset reader turns JSON text into records or refuses it. The
 * tests that need a live component create it in a scene through the fixture below; the lookup and
 * reader tests work on plain records and text. The source of the player's state is static, so it
 * would carry over from one test to the next unless it is emptied. Several expectations compare
 * pointers, because lookups answer with the address of an element in the searched list, or null
 * when there is no match.
 */
#include "foundation/FoundationTestScene.h"

#include "engine/core/Log.h"
#include "foundation/design/DesignAssetReader.h"
#include "foundation/design/DesignData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using Design::DesignData;
using Design::IntersAdPlayerState;
using foundation_tests::SceneFixture;

namespace {

// The destructor empties the static record source, so the lambda a test installed is dropped even
// when that test ends early on a failed assertion.
class FoundationDesignDataTest : public SceneFixture {
protected:
    ~FoundationDesignDataTest() override { DesignData::IntersAdPlayerStateSource() = nullptr; }
    // Makes a new object with a new component on each call. Call it at most once per test: a
    // second live instance is treated as a duplicate, as OnlyTheFirstInstanceLoadsAndCounts shows.
    DesignData& Design() { return Create("Design").AddComponent<DesignData>(); }
};

Design::ShopItem Named(const std::string& id, const std::string& title) {
    Design::ShopItem item;
    item.Id = id;
    item.Title = title;
    return item;
}

// The lookup prefers the LiveOps list and falls back to the built-in one, while IsInShop answers
// from the built-in list alone.
TEST_F(FoundationDesignDataTest, LiveOpsItemHidesTheBuiltInOneButNotForIsInShop) {
    DesignData& design = Design();
    design.ShopItemData = std::make_unique<Design::ShopItemData>();
    design.ShopItemData->Items = {Named("hammer", "built-in"), Named("no_ads", "built-in")};
    EXPECT_EQ(design.GetShopItemById("hammer")->Title, "built-in");

    // "hammer" is now in both lists, "no_ads" in the built-in list and "halloween_special" in the
    // LiveOps list, so each id exercises a different path through the lookup.
    design.RemoteShopData = std::make_unique<Design::RemoteShopData>();
    Design::RemoteShopItem remote;
    remote.Id = "hammer";
    remote.Title = "liveops";
    Design::RemoteShopItem onlyRemote;
    onlyRemote.Id = "halloween_special";
    design.RemoteShopData->Items = {remote, onlyRemote};

    EXPECT_EQ(design.GetShopItemById("hammer")->Title, "liveops");
    EXPECT_EQ(design.GetShopItemById("no_ads")->Title, "built-in");
    EXPECT_NE(design.GetShopItemById("halloween_special"), nullptr);
    // Being found by id does not mean being in the shop: this id has just been returned by
    // GetShopItemById.
    EXPECT_FALSE(design.IsInShop("halloween_special"));
    EXPECT_TRUE(design.IsInShop("hammer"));
    EXPECT_EQ(design.GetShopItemById("Hammer"), nullptr) << "ids compare with case";
    // Both calls must cope with a missing built-in catalogue while the LiveOps list is still
    // there.
    design.ShopItemData.reset();
    EXPECT_FALSE(design.IsInShop("no_ads"));
    EXPECT_EQ(design.GetShopItemById("no_ads"), nullptr);
}

// One row of the gate table: the player's journey level and classic game count, the two
// thresholds, and the answer they should give. An empty Player stands for a source that has no
// record to give.
struct GateCase {
    bool WithDesign;
    std::optional<IntersAdPlayerState> Player;
    int ShowAtJourneyLevel;
    int ShowAtClassicPlayTimes;
    bool Expected;
};

TEST_F(FoundationDesignDataTest, InterstitialGate) {
    // Reaching either threshold is enough, and both are inclusive. With thresholds 5 and 3, a
    // player at level 4 with 2 games is held back; a third game, or level 5 with no games, lets
    // the ad show.
    const GateCase cases[] = {
        {false, IntersAdPlayerState{1, 0}, 0, 0, true},   // no design data
        {true, std::nullopt, 10, 10, true},               // no player record
        {true, IntersAdPlayerState{1, 0}, 0, 0, true},    // defaults hold nothing back
        {true, IntersAdPlayerState{5, 0}, 5, 3, true},    // level reached
        {true, IntersAdPlayerState{4, 2}, 5, 3, false},   // below the level, too few games
        {true, IntersAdPlayerState{4, 3}, 5, 3, true},    // below the level, enough games
    };
    DesignData* design = nullptr;
    for (const auto& c : cases) {
        // Created on the first row that wants it, so the row without design data runs before any
        // instance exists. The instance then stays, which is why such a row has to come first.
        if (c.WithDesign && design == nullptr) design = &Design();
        if (design) {
            design->IntersAdConfig.ShowAtJourneyLevel = c.ShowAtJourneyLevel;
            design->IntersAdConfig.ShowAtClassicPlayTimes = c.ShowAtClassicPlayTimes;
        }
        // The row's player is captured by value, so the source does not depend on the loop
        // variable.
        DesignData::IntersAdPlayerStateSource() = [player = c.Player] { return player; };
        EXPECT_EQ(DesignData::CanShowIntersAd(), c.Expected)
            << c.ShowAtJourneyLevel << "/" << c.ShowAtClassicPlayTimes;
    }
    // An empty source is a different case from a source that returns no record. The thresholds are
    // still 5 and 3 from the last row, so the answer here comes from the missing source and not
    // from thresholds of zero.
    DesignData::IntersAdPlayerStateSource() = nullptr;
    EXPECT_TRUE(DesignData::CanShowIntersAd()) << "no record source installed";
}

TEST_F(FoundationDesignDataTest, TuningRecordsStartWithTheirDefaults) {
    DesignData& design = Design();
    EXPECT_EQ(design.JourneyScoreSystemConfig.BaseScorePerLine, 100);
    EXPECT_EQ(design.JourneyScoreSystemConfig.FullGridClearScore, 1000);
    EXPECT_EQ(design.GameplayFeedbackSystemConfig.FeedbackParticleThreshold, 3);
    EXPECT_EQ(design.BlockColorConfig.MaxColor, 6);
    EXPECT_EQ(design.BoosterConfig.ShakeBlastedBlocks, 5);
    EXPECT_EQ(design.BoostersInUse.BoosterIdsInUse,
              (std::vector<SkillButtonID>{SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE,
                                          SkillButtonID::BREAK}));
    EXPECT_TRUE(design.BoostersInUse.ReplacedBoosterIds.empty());
    EXPECT_EQ(design.RemoteShopData, nullptr);
}

TEST_F(FoundationDesignDataTest, OnlyTheFirstInstanceLoadsAndCounts) {
    DesignData& first = Design();
    // Capturing starts after the first instance exists, so the count below covers what adding the
    // second one logs.
    engine::LogCapture log;
    DesignData& second = Create("Another").AddComponent<DesignData>();
    EXPECT_EQ(DesignData::Instance(), &first);
    EXPECT_EQ(second.ShopItemData, nullptr) << "a duplicate reads no assets";
    EXPECT_EQ(log.Count("Duplicate singleton has been destroyed!"), 1u);
}

TEST(FoundationDesignLookupTest, CouponsAndSubscriptionsByIdAndProduct) {
    Design::CouponData coupons;
    coupons.Coupons = {{"a", Design::CouponType::DiscountPrice, 0.4f, Design::PlaceId::Shop, ""},
                       {"b", Design::CouponType::IncreaseReward, 0.5f, Design::PlaceId::Shop, ""}};
    EXPECT_EQ(coupons.GetCouponById("b")->CouponValue, 0.5f);
    EXPECT_EQ(coupons.GetCouponById("c"), nullptr);

    Design::SubscriptionData subscriptions;
    Design::Subscription vip;
    vip.Id = "vip";
    vip.WeeklyProductId = {"ios.w", "android.w"};
    vip.MonthlyProductId = {"ios.m", "android.m"};
    subscriptions.Items = {vip};
    // The lookup hands out a pointer into Items, so it holds only while that vector is not resized
    // or replaced. Matching on a monthly id shows that the weekly ids are not the sole ones
    // searched.
    EXPECT_EQ(subscriptions.GetItemByProductId("android.m"), &subscriptions.Items[0]);
    EXPECT_EQ(subscriptions.GetItemByProductId("ios.m"), nullptr) << "the Android id is the one sold";
    EXPECT_EQ(subscriptions.GetItemById("vip"), &subscriptions.Items[0]);
    EXPECT_EQ(Design::Subscription::GetTrackingId(), "subscription");

    // A holder built without rules answers null for an item instead of failing.
    Design::DataHolder::RestorableItems none;
    EXPECT_EQ(none.Get(Design::ItemId::Heart), nullptr);
}

TEST(FoundationDesignAssetReaderTest, ReadsEveryFieldOfAShopItem) {
    // Item ids are accepted in two forms: by member name, as "BoosterBreak", and by number, as 13,
    // which reads as Coin.
    auto data = Design::DesignAssetReader::ReadShopItemData(R"({"Items":[{
        "Id":"hammer","Title":"The Hammer","Icon":"shop/hammer",
        "Descriptions":["{BoosterBreak} Hammer"],"DescriptionsPopup":["Smash"],
        "iOSProductId":"ios.h","AndroidProductId":"android.h",
        "DiscountProductIds":[{"CouponId":"discount_40_percent","iOSProductId":"ios.hd","AndroidProductId":"android.hd"}],
        "ProductType":0,"Price":{"Id":"IAP","Value":299},
        "ItemsReward":[{"Id":"BoosterBreak","Amount":10},{"Id":13,"Amount":5}],"CouponTypeAllowed":3}]})",
                                                            "test");
    ASSERT_NE(data, nullptr);
    const Design::ShopItem& item = data->Items.at(0);
    EXPECT_EQ(item.Title, "The Hammer");
    EXPECT_EQ(item.DescriptionsPopup, std::vector<std::string>{"Smash"});
    EXPECT_EQ(item.GetDiscountProductId("discount_40_percent"), "android.hd");
    EXPECT_EQ(item.Price.Value, 299);
    EXPECT_EQ(item.ItemsReward, (std::vector<Design::Item>{{Design::ItemId::BoosterBreak, 10}, {Design::ItemId::Coin, 5}}));
    EXPECT_EQ(item.CouponTypeAllowed, 3);
}

TEST(FoundationDesignAssetReaderTest, MissingMembersKeepNewObjectValues) {
    // A member that is null counts as missing: LimitedTime ends at 0 just like
    // ClassicPlaytimesActive, which the text does not mention.
    auto data = Design::DesignAssetReader::ReadStarterPackData(R"({"JourneyLevelActive":12,"LimitedTime":null})", "test");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->JourneyLevelActive, 12);
    EXPECT_EQ(data->ClassicPlaytimesActive, 0);
    EXPECT_EQ(data->LimitedTime, 0);
    EXPECT_TRUE(data->RewardItems.empty());
}

TEST(FoundationDesignAssetReaderTest, MalformedAssetIsRefusedWholeWithOneLine) {
    // Refusal is all or nothing: in the last text the first item is fine, yet the bad ProductType
    // of the second one discards both. Among the item ids, "heart" fails because member names are
    // matched with case, and 15 because it is one past the highest id. The amount 4294967296 is 2
    // to the power 32, too large for a 32-bit number.
    const char* cases[] = {
        "not json",
        "[]",
        R"({"Items":{}})",
        R"({"Items":[{"Id":5}]})",
        R"({"Items":[{"Id":"a","ItemsReward":[{"Id":"Gems","Amount":1}]}]})",
        R"({"Items":[{"Id":"a","ItemsReward":[{"Id":"heart","Amount":1}]}]})",
        R"({"Items":[{"Id":"a","ItemsReward":[{"Id":15,"Amount":1}]}]})",
        R"({"Items":[{"Id":"a","ItemsReward":[{"Id":"Coin","Amount":2.5}]}]})",
        R"({"Items":[{"Id":"a","ItemsReward":[{"Id":"Coin","Amount":4294967296}]}]})",
        R"({"Items":[{"Id":"a","Price":{"Id":"Coins","Value":1}}]})",
        R"({"Items":[{"Id":"ok"},{"Id":"bad","ProductType":"1"}]})",
    };
    for (const char* text : cases) {
        // A fresh capture for each text keeps the counts per case. The second check on the log
        // makes sure that the one expected line is also the whole output.
        engine::LogCapture log;
        EXPECT_EQ(Design::DesignAssetReader::ReadShopItemData(text, "design/Test.json"), nullptr) << text;
        EXPECT_EQ(log.Count("[DesignData] Load design/Test.json: "), 1u) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
    }
}

TEST(FoundationDesignAssetReaderTest, MissingAssetFileIsAbsent) {
    engine::LogCapture log;
    EXPECT_EQ(Design::DesignAssetReader::LoadCouponData("design/NoSuchFile.json"), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

} // namespace
