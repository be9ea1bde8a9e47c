#include "SubscriptionTestSupport.h"

#include "foundation/userdata/RestorableItemData.h"

#include <optional>

namespace {

using Design::ItemId;
using Design::Structures::RestorableItem;
using UserDataPack::Structures::RestorableItemData;

// Hearts refill 1 every 1800 s up to 5.
class RestorableItemDataTest : public TrustedTimeTest {
protected:
    RestorableItemDataTest() {
        Design().RestorableItems = std::make_unique<Design::DataHolder::RestorableItems>(
            std::vector<RestorableItem>{{ItemId::Heart, 1800, 1, 5}});
    }
    static DateTime At(int64_t seconds) { return DateTime::FromParts(2024, 1, 1).AddSeconds(seconds); }
};

// One heart entry looked at repeatedly as trusted time moves on: what one
// look carries over must count at the next, and time spent full earns nothing.
TEST_F(RestorableItemDataTest, RefillsOverTimeCarryThePartOfAnInterval) {
    struct Look {
        int64_t At;
        bool Refilled;
        int32_t Amount;
        int64_t RefillTime; // seconds; the refill time after this look
    };
    const Look looks[] = {
        {1000, false, 2, 0},   // not a whole interval yet
        {2000, true, 3, 1800}, // 200 s carried
        {3500, false, 3, 1800},
        {3600, true, 4, 3600}, // the carried 200 s made up the rest
        {9000, true, 5, 9000},   // three intervals due, one fits below the threshold
        {90000, false, 5, 9000}, // full: nothing, the refill time stays
    };
    TrustAt(At(0));
    RestorableItemData hearts{ItemId::Heart, 2, Text(At(0)), {}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.At);
        TrustAt(At(look.At));
        EXPECT_EQ(hearts.UpdateItemAmount(), look.Refilled);
        EXPECT_EQ(hearts.Amount, look.Amount);
        EXPECT_EQ(hearts.LastRestoreTime, Text(At(look.RefillTime)));
    }
}

TEST_F(RestorableItemDataTest, NothingChangesWithoutTrustedTimeOrAUsableRule) {
    struct Case {
        const char* Name;
        bool Trusted;
        std::optional<RestorableItem> Rule; // none: the design has no rule for hearts
        bool Logged;
    };
    const Case cases[] = {
        {"time not trusted", false, RestorableItem{ItemId::Heart, 1800, 1, 5}, false},
        {"no rule", true, std::nullopt, true},
        {"a rule with no interval", true, RestorableItem{ItemId::Heart, 0, 1, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Trusted) TrustAt(At(100000));
        std::vector<RestorableItem> rules;
        if (c.Rule) rules.push_back(*c.Rule);
        Design().RestorableItems = std::make_unique<Design::DataHolder::RestorableItems>(rules);

        RestorableItemData hearts{ItemId::Heart, 2, Text(At(0)), {}};
        engine::LogCapture log;
        EXPECT_FALSE(hearts.UpdateItemAmount());
        EXPECT_EQ(hearts.Amount, 2);
        EXPECT_EQ(hearts.LastRestoreTime, Text(At(0)));
        EXPECT_EQ(log.Contains("Restorable item design not found for Heart"), c.Logged);
    }
}

} // namespace
