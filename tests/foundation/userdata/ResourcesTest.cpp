/*
 * Checks parts of the player's resources: booster changes and their notices, the refill of hearts
 * by trusted time, and no-ads grants of limited length. Refill needs both a trusted clock and a
 * design rule, which TrustTime() and HeartRule() supply separately so that a test can leave one
 * out. Expected dates are computed from that clock, which starts at a fixed moment and is moved on
 * by the driver.
 */
#include "UserDataTestSupport.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/time/UnbiasedTimeByHttp.h"

#include <stdexcept>

namespace {

using Design::DataHolder::RestorableItems;
using Design::Structures::RestorableItem;
using UserDataPack::Structures::RestorableItemData;

// Adds the clock, the design rule and a builder of heart entries to the player-record fixture.
class FoundationUserDataResources : public UserDataTest {
protected:
    // Trusted time at 2024-01-01 00:00 without a network: the clock is told the header directly.
    void TrustTime() {
        TrustedTimeSettings offline;
        offline.StartupUrl = "";
        engine::GameObject& object = driver.Runtime.Scenes().PersistentScene().CreateObject("TrustedTime");
        UnbiasedTimeByHttp& clock = object.AddComponent<UnbiasedTimeByHttp>(offline);
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        ASSERT_TRUE(clock.UpdateDateTime("Mon, 01 Jan 2024 00:00:00 GMT"));
    }
    // Design data whose only refill rule is hearts: 1 every 1800 s up to 5.
    void HeartRule() {
        engine::GameObject& object = driver.Runtime.Scenes().PersistentScene().CreateObject("DesignData");
        Design::DesignData& design = object.AddComponent<Design::DesignData>();
        design.RestorableItems = std::make_unique<RestorableItems>(
            std::vector<RestorableItem>{{Design::ItemId::Heart, 1800, 1, 5}});
    }
    // Hearts(2, 4000) is an entry of 2 hearts last refilled 4000 s before now. The time is taken
    // when the entry is built, so TrustTime() has to run first.
    static RestorableItemData Hearts(int32_t amount, int64_t secondsAgo) {
        return {Design::ItemId::Heart, amount,
                TimeUtils::ToTicksAsString(DateTimeManager::Now().AddSeconds(-secondsAgo)), {}};
    }
};

TEST_F(FoundationUserDataResources, AddBoosterMirrorsAndNotifiesAndAFailingListenerStopsOnlyTheNotice) {
    SecuredData owned;
    std::vector<std::string> heard;
    UserDataHelper::OnResourcesItemChanged.Add([&](Design::ItemId, int32_t amount) { heard.push_back("first " + std::to_string(amount)); });
    // Listeners are called in the order they were added, so this one stands in the middle to show
    // what an exception does to those before and after it.
    UserDataHelper::OnResourcesItemChanged.Add([&](Design::ItemId, int32_t) -> void { throw std::runtime_error("boom"); });
    UserDataHelper::OnResourcesItemChanged.Add([&](Design::ItemId, int32_t) { heard.push_back("third"); });

    engine::LogCapture log;
    owned.AddBooster(SkillButtonID::SHAKE, 2);
    owned.AddBooster(SkillButtonID::SHAKE, -3);
    ASSERT_EQ(owned.Boosters.size(), 1u);
    // 2 - 3 = -1: AddBooster() does not stop at zero, and the failing listener does not undo the
    // change.
    EXPECT_EQ(owned.Boosters[0].Amount, -1);
    // "third" is absent because the exception ends that round of notices, yet the next change
    // starts again with the first listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "first -1"}));
    EXPECT_EQ(log.Count("NotifyResourcesItemChanged error: boom"), 2u);
}

TEST_F(FoundationUserDataResources, RefillByTrustedTimeCarriesThePartOfAnInterval) {
    TrustTime();
    HeartRule();
    struct Case {
        const char* Name;
        RestorableItemData Item;
        bool Refilled;
        int32_t Amount;
        // The year 1 case uses -2, which matches neither branch below, so its new refill time is
        // not compared.
        int64_t CarriedSeconds; // seconds from the new refill time to now; -1: unchanged
    };
    // 4000 s hold two intervals of 1800 s with 400 s over: 2 hearts become 4 and the refill time
    // is set 400 s before now. In the capped case 100000 s hold 55 intervals with 1000 s over;
    // just 4 hearts fit below the threshold of 5, but the 1000 s are still carried.
    const Case cases[] = {
        {"two intervals", Hearts(2, 4000), true, 4, 400},
        {"not a whole interval", Hearts(2, 1799), false, 2, -1},
        {"full", Hearts(5, 4000), false, 5, -1},
        {"capped at the threshold", Hearts(1, 100000), true, 5, 100000 % 1800},
        // An unreadable refill time reads as year 1: it fills up, nothing wraps.
        {"refill time of year 1", {Design::ItemId::Heart, 0, "not ticks", {}}, true, 5, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Works on a copy, so the case keeps the original refill time for the comparison below.
        RestorableItemData item = c.Item;
        EXPECT_EQ(item.UpdateItemAmount(), c.Refilled);
        EXPECT_EQ(item.Amount, c.Amount);
        if (c.CarriedSeconds == -1) {
            EXPECT_EQ(item.LastRestoreTime, c.Item.LastRestoreTime);
        } else if (c.CarriedSeconds >= 0) {
            EXPECT_EQ(TimeUtils::ToDateTime(item.LastRestoreTime), DateTimeManager::Now().AddSeconds(-c.CarriedSeconds));
        }
    }
}

TEST_F(FoundationUserDataResources, NoRefillWithoutTrustedTimeOrARule) {
    RestorableItemData item = {Design::ItemId::Heart, 2, "", {}};
    EXPECT_FALSE(item.UpdateItemAmount());
    EXPECT_EQ(item.LastRestoreTime, ""); // untouched until time is trusted

    TrustTime();
    engine::LogCapture log;
    // HeartRule() was not called, so time is trusted but no rule exists: the amount stays, while
    // the refill time is set to now.
    EXPECT_FALSE(item.UpdateItemAmount());
    EXPECT_EQ(item.Amount, 2);
    EXPECT_TRUE(log.Contains("Restorable item design not found for Heart"));
    EXPECT_EQ(TimeUtils::ToDateTime(item.LastRestoreTime), DateTimeManager::Now());
}

TEST_F(FoundationUserDataResources, LoadingRefillsHearts) {
    TrustTime();
    HeartRule();
    TilvaroUserData& first = TilvaroUserData::Instance();
    // 3700 s hold two whole intervals, so 1 heart becomes 3. The test never calls
    // UpdateItemAmount() itself; loading has to do it.
    first.SecuredData.RestorableItems = {Hearts(1, 3700)};
    first.Save();
    EXPECT_EQ(Relaunch().SecuredData.RestorableItems[0].Amount, 3);
}

TEST_F(FoundationUserDataResources, LimitedNoAdsGrantsAreSixtyFourBitAndStack) {
    TrustTime();
    NoAdsLimitedTimeData grant;
    EXPECT_TRUE(grant.IsExpired());
    EXPECT_FALSE(grant.IsActivated());

    grant.AddLimitedTime(3600);
    driver.StepSeconds(60);
    grant.AddLimitedTime(3600);
    // The second grant, made 60 s after the first, extends the existing end: 00:00 plus twice 3600
    // s is 02:00, not 02:01.
    EXPECT_EQ(TimeUtils::ToDateTime(grant.ExpiredDate), DateTime::FromParts(2024, 1, 1, 2));
    EXPECT_TRUE(grant.IsActivated());

    // 30,000 days is beyond 32-bit seconds: the grant still ends in the future.
    NoAdsLimitedTimeData longGrant;
    // The product is 2,592,000,000 s, above the 32-bit limit of 2,147,483,647, so the
    // multiplication itself has to be done in 64 bits.
    longGrant.AddLimitedTime(int64_t{30000} * 86400);
    EXPECT_FALSE(longGrant.IsExpired());
    EXPECT_EQ(TimeUtils::ToDateTime(longGrant.ExpiredDate).Year(), 2106);
}

} // namespace
