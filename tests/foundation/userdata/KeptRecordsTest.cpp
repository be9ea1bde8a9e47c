/*
 * Checks the lists kept in the player record, namely coupons, eligibility debts and running games,
 * and then sends a filled record through its save file and back. Tests that look at memory alone
 * build a local record or cache, while those that read the file work on
 * TilvaroUserData::Instance(). In the last test the order counts: trusted time and the heart rule
 * come before the grants, and the written text is captured before Relaunch() loads it again.
 */
#include "RecordOpsTestSupport.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using Design::ItemId;
using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::IsEmpty;
using Json = nlohmann::ordered_json;

class KeptRecords : public RecordOpsTest {};

TEST_F(KeptRecords, CouponsAreKeptInClaimOrderAndUsedFirstFirst) {
    TilvaroUserData record;
    record.AddCoupon("discount_40", Design::PlaceId::Shop);
    record.AddCoupon("bonus_20", Design::PlaceId::Shop);
    record.AddCoupon("discount_40", Design::PlaceId::Shop);
    // Two equal coupons are held and the earlier one goes: [40, 20, 40] becomes [20, 40], so the
    // survivor is the one claimed last.
    record.RemoveCoupon("discount_40");
    record.RemoveCoupon("Bonus_20"); // another coupon: ids are exact text
    // An id that is not held leaves the list as it was.
    record.RemoveCoupon("gift");
    EXPECT_THAT(record.Coupons, ElementsAre(FieldsAre("bonus_20", Design::PlaceId::Shop),
                                            FieldsAre("discount_40", Design::PlaceId::Shop)));
}

TEST_F(KeptRecords, EligibilityDebtCountsUnconfirmedUsesPerMessage) {
    using Cache = KinoaInAppMessageDataCache;
    // A row runs its steps on a fresh cache, so no debt leaks from one row into the next.
    struct Case {
        const char* Name;
        std::function<void(Cache&)> Steps;
        // Expected entries, compared by position. An empty list means that a settled message has
        // no entry left, not an entry with the value 0.
        std::vector<KeyValueInt> Left;
    };
    const Case cases[] = {
        {"raised twice before any confirmation",
         [](Cache& c) {
             c.AddInboxMessageEligibilityDebt("m1", 1);
             // The second call adds to the existing entry instead of appending another: 1 + 1
             // gives one entry with 2.
             c.AddInboxMessageEligibilityDebt("m1", 1);
         },
         {{"m1", 2}}},
        {"a confirmed use clears its debt",
         [](Cache& c) {
             c.AddInboxMessageEligibilityDebt("m1", 1);
             c.ReduceInboxMessageEligibilityDebt("m1", 1);
         },
         {}},
        {"lowered below zero goes too",
         [](Cache& c) {
             c.AddInboxMessageEligibilityDebt("m1", 1);
             // 1 - 3 would be -2, but no negative debt is kept: the entry is removed, just as it
             // is at exactly 0.
             c.ReduceInboxMessageEligibilityDebt("m1", 3);
         },
         {}},
        {"partly confirmed",
         [](Cache& c) {
             c.AddInboxMessageEligibilityDebt("m1", 3);
             c.ReduceInboxMessageEligibilityDebt("m1", 1);
         },
         {{"m1", 2}}},
        {"a debt that does not exist stays away", [](Cache& c) { c.ReduceInboxMessageEligibilityDebt("m1", 1); }, {}},
        {"messages are apart",
         [](Cache& c) {
             c.AddInboxMessageEligibilityDebt("m1", 1);
             c.AddInboxMessageEligibilityDebt("m2", 1);
             // Keys differ by case, so "M1" gets an entry of its own and keeps its 4 when "m1" is
             // reduced.
             c.AddInboxMessageEligibilityDebt("M1", 4);
             c.ReduceInboxMessageEligibilityDebt("m1", 1);
         },
         {{"m2", 1}, {"M1", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Cache cache;
        c.Steps(cache);
        // Stops the test on a wrong size, because the loop below indexes the cache by the length
        // of the expected list.
        ASSERT_EQ(cache.InboxMessageEligibilityDebt.size(), c.Left.size());
        for (size_t i = 0; i < c.Left.size(); ++i) {
            EXPECT_EQ(cache.InboxMessageEligibilityDebt[i].Key, c.Left[i].Key);
            EXPECT_EQ(cache.InboxMessageEligibilityDebt[i].Value, c.Left[i].Value);
            EXPECT_EQ(cache.GetInboxMessageEligibilityDebt(c.Left[i].Key), c.Left[i].Value);
        }
    }
    // A message without an entry reads as 0, so a caller need not ask first whether it exists.
    EXPECT_EQ(Cache().GetInboxMessageEligibilityDebt("m1"), 0);
}

TEST_F(KeptRecords, OneRunningGamePerModeAndEveryChangeIsWritten) {
    TilvaroUserData& record = TilvaroUserData::Instance();
    const auto classic = std::make_shared<ProgressData>();
    const auto journey = std::make_shared<ProgressData>();
    const auto classicAgain = std::make_shared<ProgressData>();
    // Parses the file anew at each call, so it shows what was written and not what is in memory.
    // The test never calls Save() itself, which makes the save and delete operations responsible
    // for the file.
    const auto savedModes = [this] {
        std::vector<std::string> modes;
        // The named local keeps the parsed tree alive while the loop walks one of its arrays.
        const Json saved = ReadRecordJson(Current());
        for (const auto& entry : saved["GameplayProgressData"]) modes.push_back(entry["GameMode"]);
        return modes;
    };

    record.SaveGameplayProgress(GameMode::Mode9x9Normal, classic);
    record.SaveGameplayProgress(GameMode::Mode9X9LevelBase, journey);
    // Replaces the run of this mode in place: the classic entry stays ahead of the journey entry
    // in the saved list, and no third entry appears.
    record.SaveGameplayProgress(GameMode::Mode9x9Normal, classicAgain);
    EXPECT_EQ(record.GetGameplayProgress(GameMode::Mode9x9Normal), classicAgain); // the very object
    EXPECT_EQ(record.GetGameplayProgress(GameMode::Mode9X9LevelBase), journey);
    EXPECT_EQ(record.GetGameplayProgress(GameMode::DailyPuzzle), nullptr);
    EXPECT_THAT(savedModes(), ElementsAre("Mode9x9Normal", "Mode9X9LevelBase"));

    record.DeleteGameplayProgress(GameMode::Mode9x9Normal);
    EXPECT_EQ(record.GetGameplayProgress(GameMode::Mode9x9Normal), nullptr);
    EXPECT_THAT(savedModes(), ElementsAre("Mode9X9LevelBase"));

    // Deleting a mode without a run still writes the record.
    record.SecuredData.Coin = 17;
    // Coin was assigned directly, which saves nothing, so 17 can reach the file through this call
    // alone.
    record.DeleteGameplayProgress(GameMode::DailyPuzzle);
    EXPECT_EQ(ReadRecordJson(Current())["SecuredData"]["Coin"], 17);
}

TEST_F(KeptRecords, ANewRunReplacesTheStoredFormOfTheOldOne) {
    TilvaroUserData record;
    // This entry starts with the JSON form of a run and no live object set.
    GameplayProgress stored;
    stored.GameMode = GameMode::Mode9x9Normal;
    stored.StoredProgressData = Json::parse(R"({"score":7})");
    record.GameplayProgressData = {stored};
    const auto fresh = std::make_shared<ProgressData>();
    record.SaveGameplayProgress(GameMode::Mode9x9Normal, fresh);
    ASSERT_EQ(record.GameplayProgressData.size(), 1u);
    // The old score of 7 must not stay beside the new object, or one entry would describe two
    // different runs.
    EXPECT_TRUE(record.GameplayProgressData[0].StoredProgressData.is_null());
    EXPECT_EQ(record.GetGameplayProgress(GameMode::Mode9x9Normal), fresh);
}

// What the operations change reaches the file and comes back.
TEST_F(KeptRecords, WhatTheOperationsChangeIsSavedAndLoaded) {
    // Without trusted time the NoAds24h grant below would be held back instead of getting an
    // expiry date, and without the heart rule the Heart grant would be refused.
    TrustTime();
    HeartRule();
    {
        // The inner block keeps this reference out of reach once Relaunch() has been called.
        TilvaroUserData& record = TilvaroUserData::Instance();
        record.SecuredData.Boosters.clear();
        record.SecuredData.AddItem({ItemId::SkipAdTicket, 4}, 0);
        record.SecuredData.AddItem({ItemId::BoosterShake, 2}, 0);
        record.SecuredData.AddItem({ItemId::Coin, 30}, 0);
        record.SecuredData.AddItem({ItemId::NoAds24h, 1}, 0);
        // A new record has 5 hearts, so one more gives the 6 expected after loading.
        record.SecuredData.AddItem({ItemId::Heart, 1}, 0);
        record.SecuredData.AddItem({ItemId::NoAds, 1}, 0);
        record.SecuredData.UseBooster(SkillButtonID::SHAKE, 1);
        // UNDO has no entry yet, so the default of 3 becomes its stock, placed behind SHAKE, which
        // is down to 2 - 1 = 1.
        record.ApplyRemoteConfig(R"([{"Id":"UNDO","DefaultValue":3}])");
        record.AddCoupon("discount_40", Design::PlaceId::Shop);
        record.TrackingData.AddShopItemBoughtTimes("bundle", true);
        record.TrackingData.AddSubscriptionBoughtTimes("vip");
        record.TrackingData.AddOthersIapBoughtTimes("event_pack", 2);
        record.TrackingData.IncreaseCouponShowedTimes("discount_40_day_1", "discount_40");
        record.TrackingData.IncreaseCouponClaimedTimes("discount_40", 1);
        record.TrackingData.IncreasePlaytimes(GameMode::DailyPuzzle, 2);
        record.TrackingData.ActivateStarterPack(DateTimeManager::Now(), DateTimeManager::Now().AddDays(1));
        record.TrackingData.MarkStarterPackPurchased(DateTimeManager::Now(), "StarterPack");
        record.KinoaInAppMessageDataCache.AddInboxMessageEligibilityDebt("m1", 2);
        record.DailyPuzzleData = DailyPuzzleData{"639029088000000000", false, 12, SkillButtonID::ROTATE};
        record.AlmediaData.HasClaimedReward = true;
        record.AffiliateLinkRewardClaimedData.HasClaimedFluentReward = true;
        record.MistplayData.HasClaimedReward = true;
        record.PemrakExternalOffers.HasClaimedAnyReward = true;
        ASSERT_TRUE(record.Save());
    }
    // Taken before the relaunch, as the baseline for the text comparison at the end.
    const std::string written = ReadFile(Current());
    TilvaroUserData& loaded = Relaunch();
    const SecuredData& owned = loaded.SecuredData;
    EXPECT_TRUE(owned.HasBoughtNoAds);
    // The permanent purchase alone makes this true, so the limited expiry is checked separately on
    // the next line.
    EXPECT_TRUE(owned.IsNoAdsActivated());
    // Holds because the test's time stands still between the grant and this check.
    EXPECT_EQ(TimeUtils::ToDateTime(owned.NoAdsLimitedTimeData.ExpiredDate), DateTimeManager::Now().AddDays(1));
    EXPECT_EQ(owned.GetSkipAdTickets(), 4);
    EXPECT_THAT(owned.Boosters, ElementsAre(FieldsAre(SkillButtonID::SHAKE, 1), FieldsAre(SkillButtonID::UNDO, 3)));
    EXPECT_EQ(owned.GetCoin(), 30);
    EXPECT_EQ(owned.RestorableItems.at(0).Amount, 6);
    EXPECT_THAT(loaded.Coupons, ElementsAre(FieldsAre("discount_40", Design::PlaceId::Shop)));
    const CustomTrackingData& tracking = loaded.TrackingData;
    EXPECT_EQ(tracking.GetTotalIapBoughtTimes(), 5); // bundle, starter pack, vip, two event packs
    EXPECT_EQ(tracking.GetCouponShowedTimes("discount_40_day_1"), 1);
    EXPECT_EQ(tracking.GetCouponClaimedTimes("discount_40"), 1);
    EXPECT_EQ(tracking.GetPlaytimes(GameMode::DailyPuzzle), 2);
    EXPECT_TRUE(tracking.StarterPack.IsActivated());
    EXPECT_TRUE(tracking.StarterPack.IsPurchased());
    EXPECT_EQ(loaded.KinoaInAppMessageDataCache.GetInboxMessageEligibilityDebt("m1"), 2);
    ASSERT_TRUE(loaded.DailyPuzzleData);
    EXPECT_EQ(loaded.DailyPuzzleData->RandomLevel, 12);
    EXPECT_EQ(loaded.DailyPuzzleData->Reward, SkillButtonID::ROTATE);
    EXPECT_TRUE(loaded.AlmediaData.HasClaimedReward);
    EXPECT_TRUE(loaded.AffiliateLinkRewardClaimedData.HasClaimedFluentReward);
    // This flag was never set; it would turn true if the two claim flags were mixed up on the way
    // through the file.
    EXPECT_FALSE(loaded.AffiliateLinkRewardClaimedData.HasClaimedVybsReward);
    EXPECT_TRUE(loaded.MistplayData.HasClaimedReward);
    EXPECT_TRUE(loaded.PemrakExternalOffers.HasClaimedAnyReward);
    // Loading on the same day changes nothing that a save would show.
    ASSERT_TRUE(loaded.Save());
    // Comparing the whole text also catches changes in fields that have no check of their own
    // above.
    EXPECT_EQ(ReadFile(Current()), written);
}

} // namespace
