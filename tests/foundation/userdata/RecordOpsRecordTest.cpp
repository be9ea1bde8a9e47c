/*
 * Checks three operations on the player record: applying a remote booster configuration, listing
 * the balance for analytics, and paying out a subscription's rewards. Each test sets the record's
 * fields, calls one operation and compares the resulting state with what the fixture's listener,
 * mirror or grant hook heard. ForgetCalls() empties those recordings just before the call under
 * test, so effects of the setup are not counted. The mirror and save-file test works on
 * TilvaroUserData::Instance(), while the others build a record of their own.
 */
#include "RecordOpsTestSupport.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class RecordOpsRecord : public RecordOpsTest {
protected:
    // Joins the stocks in record order, such as "SHAKE=5 BREAK=1", so one text comparison covers
    // ids, amounts, order and unexpected extras. A record without boosters gives an empty text.
    static std::string Boosters(const TilvaroUserData& record) {
        std::string text;
        for (const BoosterItem& booster : record.SecuredData.Boosters)
            text += (text.empty() ? "" : " ") + EnumText::Name(booster.Id) + "=" + std::to_string(booster.Amount);
        return text;
    }
};

TEST_F(RecordOpsRecord, BoosterConfigGivesStartingStocksOnly) {
    struct Case {
        const char* Name;
        std::string Text;
        // Stocks the record holds before the configuration is applied.
        std::vector<BoosterItem> Owned;
        std::string Boosters;
        // A fragment of the one line logged; empty: nothing logged.
        std::string Logged;
    };
    // Every expected fragment starts with this, so a matching message from another operation does
    // not satisfy the check.
    const std::string prefix = "[TilvaroUserData] ApplyRemoteConfig: ";
    // Ids may be names or numbers: "4" gives SHAKE and 2 gives ROTATE, while "7" adds nothing and
    // logs nothing. The amount 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32
    // bits. A negative amount skips just its own element, whereas an amount of the wrong kind ends
    // the list but keeps what was added before it.
    const Case cases[] = {
        {"names match with exact case only", R"([{"Id":"SHAKE","DefaultValue":5},{"Id":"shake","DefaultValue":9}])", {},
         "SHAKE=5", ""},
        {"the first of duplicate ids wins", R"([{"Id":"UNDO","DefaultValue":2},{"Id":"UNDO","DefaultValue":7}])", {},
         "UNDO=2", ""},
        {"an owned booster keeps its stock", R"([{"Id":"SHAKE","DefaultValue":5},{"Id":"BREAK","DefaultValue":1}])",
         {{SkillButtonID::SHAKE, 0}}, "SHAKE=0 BREAK=1", ""},
        {"numbers stand for boosters", R"([{"Id":"4","DefaultValue":1},{"Id":2,"DefaultValue":3},{"Id":"7"}])", {},
         "SHAKE=1 ROTATE=3", ""},
        {"other texts are skipped", R"([{"Id":" UNDO","DefaultValue":1},{"Id":"UNDO,REROLL"},{"DefaultValue":4},{"Id":true}])",
         {}, "", ""},
        {"a missing or null amount reads 0", R"([{"Id":"REROLL"},{"Id":"BREAK","DefaultValue":null}])", {},
         "REROLL=0 BREAK=0", ""},
        {"a whole amount written with a fraction", R"([{"Id":"UNDO","DefaultValue":3.0}])", {}, "UNDO=3", ""},
        {"a negative stock is left out", R"([{"Id":"UNDO","DefaultValue":-2},{"Id":"ROTATE","DefaultValue":1}])", {},
         "ROTATE=1", prefix + "element 0: DefaultValue of UNDO is negative (-2)"},
        {"an amount beyond 32 bits ends the list; the boosters before it stay",
         R"([{"Id":"UNDO","DefaultValue":1},{"Id":"ROTATE","DefaultValue":4294967297},{"Id":"BREAK","DefaultValue":1}])", {},
         "UNDO=1",
         prefix + "element 1: DefaultValue is not a 32-bit whole number: 4294967297"},
        {"an amount that is text ends the list", R"([{"Id":"UNDO","DefaultValue":1},{"Id":"SHAKE","DefaultValue":"5"}])",
         {}, "UNDO=1", prefix + "element 1: DefaultValue is not a number"},
        {"a fractional amount ends the list at once", R"([{"Id":"UNDO","DefaultValue":1.5},{"Id":"BREAK"}])", {}, "",
         prefix + "element 0: DefaultValue is not a 32-bit whole number"},
        {"an element that is not an object ends the list", R"([{"Id":"UNDO","DefaultValue":1},3,{"Id":"BREAK"}])", {},
         "UNDO=1", prefix + "element 1 is not an object"},
        {"malformed text", R"([{"Id":"UNDO","DefaultValue":1})", {}, "", prefix + "[json.exception.parse_error"},
        {"a deeply nested amount refuses the whole text",
         R"([{"Id":"UNDO","DefaultValue":1},{"Id":"BREAK","DefaultValue":)" + std::string(100000, '[') +
             std::string(100000, ']') + "}]",
         {}, "", prefix + "the text nests deeper than"},
        {"an object", R"({"Id":"UNDO","DefaultValue":1})", {}, "", ""},
        {"a bare value", "5", {}, "", ""},
        {"a bare text", R"("UNDO")", {}, "", ""},
        {"an empty array", "[]", {}, "", ""},
        {"empty text", "", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TilvaroUserData record;
        record.SecuredData.Boosters = c.Owned;
        // Heard belongs to the fixture and outlives a pass of the loop, so it is emptied for each
        // case.
        ForgetCalls();
        engine::LogCapture log;
        record.ApplyRemoteConfig(c.Text);
        EXPECT_EQ(Boosters(record), c.Boosters);
        EXPECT_THAT(Heard, ::testing::IsEmpty()); // starting stocks are not changes to announce
        // Counting by the method's name also catches a line whose message is not the expected one.
        const size_t lines = log.Count("ApplyRemoteConfig");
        if (c.Logged.empty()) EXPECT_EQ(lines, 0u);
        else {
            EXPECT_EQ(lines, 1u);
            EXPECT_TRUE(log.Contains(c.Logged));
        }
    }
}

TEST_F(RecordOpsRecord, BoosterConfigIsMirroredAndNotSaved) {
    TilvaroUserData& record = TilvaroUserData::Instance();
    // With the old file gone, a file found at the end can only have been written after this point.
    std::filesystem::remove(Current());
    // An owned booster keeps its stock, so an UNDO or SHAKE left in the record would hide the
    // configured amount.
    record.SecuredData.Boosters.clear();
    ForgetCalls();
    record.ApplyRemoteConfig(R"([{"Id":"UNDO","DefaultValue":2},{"Id":"SHAKE","DefaultValue":1}])");
    // Exactly one call for each added booster, in the order of the configuration.
    EXPECT_THAT(Mirrored(), ElementsAre("UNDO=2", "SHAKE=1"));
    EXPECT_FALSE(std::filesystem::exists(Current()));
}

TEST_F(RecordOpsRecord, BalanceListsTicketsThenBoostersInRecordOrder) {
    TilvaroUserData record;
    record.SecuredData.SkipAdTickets = 3;
    EXPECT_THAT(record.GetUserBalanceForAnalytics(), ElementsAre(Pair("skip_ad_ticket", 3)));

    // Covers an id without a name (9), which is listed as unknown_skill_id with its amount, and a
    // stock of 0, which is listed too. SHAKE appears with 2 and later with 5, so one entry with 5
    // is expected in first place.
    record.SecuredData.Boosters = {{SkillButtonID::SHAKE, 2},
                                   {SkillButtonID::BREAK, 4},
                                   {SkillButtonID::UNDO, 1},
                                   {static_cast<SkillButtonID>(9), 7},
                                   {SkillButtonID::SHAKE, 5},
                                   {SkillButtonID::REROLL, 0},
                                   {SkillButtonID::ROTATE, 6}};
    // A repeated booster keeps its first place and takes the later amount.
    EXPECT_THAT(record.GetUserBalanceForAnalytics(),
                ElementsAre(Pair("skip_ad_ticket", 3), Pair("booster_shake", 5), Pair("booster_hammer", 4),
                            Pair("booster_undo", 1), Pair("unknown_skill_id", 7), Pair("booster_reroll", 0),
                            Pair("booster_rotate", 6)));
}

TEST_F(RecordOpsRecord, ASubscriptionPaymentSetsItsMultiplierAndGrantsTheRestThroughThePurchaseGrant) {
    std::vector<std::string> granted;
    // The hook refers to a local list and stays installed until the fixture's destructor resets
    // it, so nothing may grant items after the test body has ended.
    SubscriptionRewardHooks::AddItem = [&](const Design::Item& item, float bonus) {
        // std::to_string prints a float with six decimals, so a bonus of zero reads "+0.000000".
        granted.push_back(EnumText::Name(item.Id) + " x" + std::to_string(item.Amount) + " +" + std::to_string(bonus));
    };
    Design::Subscription vip;
    vip.Id = "vip";
    // The multiplier stands between two ordinary items: the grants must skip it and still keep
    // their order. Its amount, 3, is the multiplier expected below.
    vip.ItemsReward = {{Design::ItemId::BoosterShake, 2}, {Design::ItemId::ScoreMultiplier, 3}, {Design::ItemId::NoAds, 1}};
    TilvaroUserData record;
    record.AddSubscriptionRewards(vip);
    EXPECT_THAT(granted, ElementsAre("BoosterShake x2 +0.000000", "NoAds x1 +0.000000"));
    // ASSERT rather than EXPECT, because the next check indexes the first entry.
    ASSERT_EQ(record.ScoreMultiplier.SubscriptionMultiplierData.size(), 1u);
    EXPECT_EQ(record.ScoreMultiplier.SubscriptionMultiplierData[0].SubscriptionId, "vip");
    EXPECT_EQ(record.ScoreMultiplier.Multiplier(), 3.f);
}

} // namespace
