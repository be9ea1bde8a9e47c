/*
 * Checks what granting and using owned items does to SecuredData and who is told about it. The
 * table tests take a new SecuredData per row, empty the recorded calls with ForgetCalls(), run one
 * operation and compare three results: the text from Owned(), the notices in Heard and the calls
 * in Mirrored(). Trusted time and the heart rule are set up where a grant depends on them; other
 * tests leave them out to see the grant refused or held back. The remaining tests cover listeners
 * and the question whether ads are removed.
 */
#include "RecordOpsTestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

using Design::Item;
using Design::ItemId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

class RecordOpsGrant : public RecordOpsTest {
protected:
    // What the player owns, listing only what differs from a new record.
    static std::string Owned(const SecuredData& owned) {
        // The parts come in a fixed order, and the expected texts must follow it: permanent
        // removal, limited removal, tickets, boosters in list order, coins, refilling items.
        Strings parts;
        if (owned.HasBoughtNoAds) parts.push_back("noads");
        if (!owned.NoAdsLimitedTimeData.ExpiredDate.empty()) {
            // Shown as seconds left from now, so the expected texts hold no dates.
            const TimeSpan left = TimeUtils::ToDateTime(owned.NoAdsLimitedTimeData.ExpiredDate) - DateTimeManager::Now();
            parts.push_back("noAdsFor=" + std::to_string(left.Ticks() / TimeSpan::TicksPerSecond));
        }
        if (owned.SkipAdTickets != 0) parts.push_back("tickets=" + std::to_string(owned.SkipAdTickets));
        // Boosters are listed even at 0, because "SHAKE=0" (an entry that is used up) and no entry
        // at all behave differently in UseBooster and AddBoosterIfNotExisted.
        for (const BoosterItem& booster : owned.Boosters)
            parts.push_back(EnumText::Name(booster.Id) + "=" + std::to_string(booster.Amount));
        if (owned.Coin != 0) parts.push_back("coin=" + std::to_string(owned.Coin));
        // A new record holds 5 hearts, so that amount is left out; another amount or another item
        // shows up.
        for (const auto& item : owned.RestorableItems)
            if (item.ItemId != ItemId::Heart || item.Amount != 5)
                parts.push_back(EnumText::Name(item.ItemId) + "=" + std::to_string(item.Amount));
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
        return text;
    }
};

TEST_F(RecordOpsGrant, AddItemGrantsEveryIdByItsRule) {
    TrustTime();
    // Without this rule the Heart row below would be refused like the score items.
    HeartRule();
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* Name;
        Item Grant;
        float Bonus;
        std::string Owned;
        // Notices and mirror calls carry the new total, not the amount added. Here the two are
        // equal because the rows start from nothing.
        Strings Heard;
        Strings Mirrored;
        // When null, the log may not mention AddItem at all; otherwise this message has to appear
        // exactly once.
        const char* Refusal = nullptr;
    };
    // The bonus is a share of the amount, and its fraction is cut off: 7 shakes at 0.2 bring 1.4,
    // so 1 more, which makes 8. Hearts start from 5: 2 plus a bonus of 1 gives 8, above the
    // starting stock. Ad removal, permanent or limited, ignores the bonus, and limited removal is
    // neither announced nor mirrored. Coins are announced but not mirrored. A refused item leaves
    // the record and both call lists untouched.
    const Case cases[] = {
        {"ad removal ignores amount and bonus", {ItemId::NoAds, 3}, 0.5f, "noads", {}, {"NoAds=true"}},
        {"tickets", {ItemId::SkipAdTicket, 3}, 0, "tickets=3", {"SkipAdTicket=3"}, {"SkipAdTickets=3"}},
        {"tickets, half a ticket truncated", {ItemId::SkipAdTicket, 3}, 0.5f, "tickets=4", {"SkipAdTicket=4"}, {"SkipAdTickets=4"}},
        {"undo", {ItemId::BoosterUndo, 2}, 0, "UNDO=2", {"BoosterUndo=2"}, {"UNDO=2"}},
        {"reroll with bonus", {ItemId::BoosterReroll, 10}, 0.25f, "REROLL=12", {"BoosterReroll=12"}, {"REROLL=12"}},
        {"rotate with bonus", {ItemId::BoosterRotate, 4}, 0.5f, "ROTATE=6", {"BoosterRotate=6"}, {"ROTATE=6"}},
        {"break", {ItemId::BoosterBreak, 1}, 0, "BREAK=1", {"BoosterBreak=1"}, {"BREAK=1"}},
        {"shake with bonus", {ItemId::BoosterShake, 7}, 0.2f, "SHAKE=8", {"BoosterShake=8"}, {"SHAKE=8"}},
        {"a day of no ads per amount", {ItemId::NoAds24h, 2}, 0, "noAdsFor=172800", {}, {}},
        {"days take no bonus", {ItemId::NoAds24h, 2}, 0.75f, "noAdsFor=172800", {}, {}},
        {"seconds of no ads take no bonus", {ItemId::NoAdsForLimitedTime, 90}, 0.5f, "noAdsFor=90", {}, {}},
        {"coins", {ItemId::Coin, 10}, 0, "coin=10", {"Coin=10"}, {}},
        {"coins, 2.5 truncated to 2", {ItemId::Coin, 10}, 0.25f, "coin=12", {"Coin=12"}, {}},
        // 0.7f is just below 0.7; the single-precision product rounds to 7 where a double would give 6.99...
        {"coins, product in single precision", {ItemId::Coin, 10}, 0.7f, "coin=17", {"Coin=17"}, {}},
        {"a bonus that is not a number adds nothing", {ItemId::Coin, 10}, NaN, "coin=10", {"Coin=10"}, {}},
        {"a sum beyond 32 bits stops at the bound", {ItemId::Coin, Max}, 1, "coin=" + std::to_string(Max),
         {"Coin=" + std::to_string(Max)}, {}},
        {"hearts by their refill rule", {ItemId::Heart, 2}, 0.5f, "Heart=8", {}, {}},
        {"score x2", {ItemId::ScoreX2, 1}, 0, "", {}, {}, "[UserData] AddItem: Not support item id: ScoreX2"},
        {"score x3", {ItemId::ScoreX3, 1}, 0, "", {}, {}, "[UserData] AddItem: Not support item id: ScoreX3"},
        {"score multiplier", {ItemId::ScoreMultiplier, 2}, 0, "", {}, {},
         "[UserData] AddItem: Not support item id: ScoreMultiplier"},
        {"discount", {ItemId::DiscountPrice, 1}, 0, "", {}, {}, "[UserData] AddItem: Not support item id: DiscountPrice"},
        {"an id the game does not know", {static_cast<ItemId>(99), 1}, 0, "", {}, {},
         "[UserData] AddItem: Not support item id: 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SecuredData owned;
        // Drops what the row before has recorded, so the comparisons below see this grant alone.
        ForgetCalls();
        engine::LogCapture log;
        owned.AddItem(c.Grant, c.Bonus);
        EXPECT_EQ(Owned(owned), c.Owned);
        EXPECT_EQ(Heard, c.Heard);
        EXPECT_EQ(Mirrored(), c.Mirrored);
        if (c.Refusal) EXPECT_EQ(log.Count(c.Refusal), 1u);
        else EXPECT_FALSE(log.Contains("AddItem"));
    }
}

TEST_F(RecordOpsGrant, HeartsWithoutARefillRuleAreRefused) {
    // HeartRule() is deliberately absent here, so the game has no refill rule for hearts.
    SecuredData owned;
    engine::LogCapture log;
    owned.AddItem({ItemId::Heart, 2}, 0);
    // Empty text means that the 5 hearts of a new record are still there, unchanged.
    EXPECT_EQ(Owned(owned), "");
    EXPECT_TRUE(log.Contains("[UserData] AddItem: Not support item id: Heart"));
}

TEST_F(RecordOpsGrant, GrantsAddToWhatIsOwnedAndDaysExtendTheLaterExpiry) {
    TrustTime();
    HeartRule();
    SecuredData owned;
    owned.Boosters = {{SkillButtonID::ROTATE, 1}};
    // Starts below the usual 5, so the heart entry appears in the text from Owned().
    owned.RestorableItems = {{ItemId::Heart, 2, "", {}}};
    owned.NoAdsLimitedTimeData.ExpiredDate = FromNow(600);
    for (const Item& item : {Item{ItemId::BoosterRotate, 2}, Item{ItemId::Heart, 1}, Item{ItemId::NoAds24h, 1},
                             Item{ItemId::SkipAdTicket, 1}, Item{ItemId::SkipAdTicket, 2}})
        owned.AddItem(item, 0);
    // 600 seconds still running plus 86400 for the day gives 87000; tickets are 1 + 2, ROTATE 1 +
    // 2 and hearts 2 + 1.
    EXPECT_EQ(Owned(owned), "noAdsFor=87000 tickets=3 ROTATE=3 Heart=3");
}

TEST_F(RecordOpsGrant, LimitedAdRemovalGrantedBeforeTrustedTimeSurvivesARestart) {
    {
        TilvaroUserData& record = TilvaroUserData::Instance();
        record.SecuredData.AddItem({ItemId::NoAds24h, 1}, 0);
        // Time is not trusted yet, so the day is kept but does not count as running.
        EXPECT_FALSE(record.SecuredData.IsNoAdsActivated());
        ASSERT_TRUE(record.Save());
    }
    TilvaroUserData& loaded = Relaunch();
    // Trusted only after loading, so the kept day has to start on a record that is already in
    // memory, not during the load.
    TrustTime();
    EXPECT_TRUE(loaded.SecuredData.IsNoAdsActivated());
    // The full day runs from the moment time is trusted; the wait before it costs the player
    // nothing.
    EXPECT_EQ(TimeUtils::ToDateTime(loaded.SecuredData.NoAdsLimitedTimeData.ExpiredDate), DateTimeManager::Now().AddDays(1));
}

// Every narrower operation: what it returns, what it leaves, whom it tells.
TEST_F(RecordOpsGrant, NarrowOperationsChangeNotifyAndMirrorByTheirRules) {
    struct Case {
        const char* Name;
        std::function<void(SecuredData&)> Start;
        // Gives nullopt for operations without a result, so that they share one table with those
        // that return a bool.
        std::function<std::optional<bool>(SecuredData&)> Operation;
        std::optional<bool> Result;
        std::string Owned;
        Strings Heard;
        Strings Mirrored;
    };
    const auto none = [](SecuredData&) {};
    const auto tickets = [](int32_t n) { return [n](SecuredData& s) { s.SkipAdTickets = n; }; };
    // Replaces the whole list, which leaves this booster as the single entry.
    const auto booster = [](SkillButtonID id, int32_t n) { return [id, n](SecuredData& s) { s.Boosters = {{id, n}}; }; };
    // Adapts an operation that returns nothing: it runs the call and reports nullopt, which
    // matches the empty Result in its row.
    const auto done = [](auto call) {
        return [call](SecuredData& s) -> std::optional<bool> {
            call(s);
            return std::nullopt;
        };
    };
    // A refused use returns false, changes nothing and tells nobody. Negative uses are refused
    // because subtracting them would add: 1 - (-5) would turn one ticket into 6. AddBooster has no
    // such floor, so 1 - 3 is stored and reported as -2. Using 0 of a booster succeeds if there is
    // an entry, even an empty one, and fails without one. AddBoosterIfNotExisted goes by the entry
    // and not by the amount, so a stock of 0 is not refilled; when it does add, it mirrors the
    // value without a notice.
    const Case cases[] = {
        {"add tickets", none, done([](SecuredData& s) { s.AddSkipAdTickets(2); }), {}, "tickets=2", {"SkipAdTicket=2"},
         {"SkipAdTickets=2"}},
        {"use tickets", tickets(3), [](SecuredData& s) { return s.UseSkipAdTickets(2); }, true, "tickets=1",
         {"SkipAdTicket=1"}, {"SkipAdTickets=1"}},
        {"use the last tickets", tickets(2), [](SecuredData& s) { return s.UseSkipAdTickets(2); }, true, "",
         {"SkipAdTicket=0"}, {"SkipAdTickets=0"}},
        {"use a ticket without one", none, [](SecuredData& s) { return s.UseSkipAdTickets(1); }, false, "", {}, {}},
        {"use more tickets than owned", tickets(1), [](SecuredData& s) { return s.UseSkipAdTickets(2); }, false,
         "tickets=1", {}, {}},
        {"a negative use is no grant", tickets(1), [](SecuredData& s) { return s.UseSkipAdTickets(-5); }, false,
         "tickets=1", {}, {}},
        {"add a booster below zero", booster(SkillButtonID::BREAK, 1),
         done([](SecuredData& s) { s.AddBooster(SkillButtonID::BREAK, -3); }), {}, "BREAK=-2", {"BoosterBreak=-2"},
         {"BREAK=-2"}},
        {"a starting stock for a new booster", booster(SkillButtonID::UNDO, 1),
         done([](SecuredData& s) { s.AddBoosterIfNotExisted(SkillButtonID::SHAKE, 4); }), {}, "UNDO=1 SHAKE=4", {},
         {"SHAKE=4"}},
        {"no starting stock over an entry", booster(SkillButtonID::SHAKE, 0),
         done([](SecuredData& s) { s.AddBoosterIfNotExisted(SkillButtonID::SHAKE, 4); }), {}, "SHAKE=0", {}, {}},
        {"use a booster", booster(SkillButtonID::REROLL, 2),
         [](SecuredData& s) { return s.UseBooster(SkillButtonID::REROLL, 1); }, true, "REROLL=1", {"BoosterReroll=1"},
         {"REROLL=1"}},
        {"use none of a booster without an entry", none, [](SecuredData& s) { return s.UseBooster(SkillButtonID::SHAKE, 0); },
         false, "", {}, {}},
        {"use none of an empty entry", booster(SkillButtonID::SHAKE, 0),
         [](SecuredData& s) { return s.UseBooster(SkillButtonID::SHAKE, 0); }, true, "SHAKE=0", {"BoosterShake=0"},
         {"SHAKE=0"}},
        {"use more boosters than owned", booster(SkillButtonID::BREAK, 2),
         [](SecuredData& s) { return s.UseBooster(SkillButtonID::BREAK, 3); }, false, "BREAK=2", {}, {}},
        {"a negative booster use is no grant", booster(SkillButtonID::BREAK, 2),
         [](SecuredData& s) { return s.UseBooster(SkillButtonID::BREAK, -1); }, false, "BREAK=2", {}, {}},
        {"coins are told, not mirrored", none, done([](SecuredData& s) { s.AddCoin(5); }), {}, "coin=5", {"Coin=5"}, {}},
        {"a refilling item is neither", none, done([](SecuredData& s) { s.AddRestorableItem(ItemId::Heart, 2); }), {},
         "Heart=7", {}, {}},
        {"a new refilling item", none, done([](SecuredData& s) { s.AddRestorableItem(ItemId::Coin, 2); }), {}, "Coin=2",
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SecuredData owned;
        c.Start(owned);
        // After Start and before the operation, so the setup leaves no trace in the lists compared
        // below.
        ForgetCalls();
        EXPECT_EQ(c.Operation(owned), c.Result);
        EXPECT_EQ(Owned(owned), c.Owned);
        EXPECT_EQ(Heard, c.Heard);
        EXPECT_EQ(Mirrored(), c.Mirrored);
    }
}

TEST_F(RecordOpsGrant, ListenersHearChangesInOrderAndAThrowingOneEndsOnlyThatNotice) {
    Strings order;
    // Takes out the listeners already there, so the three added here are the whole chain.
    UserDataHelper::OnResourcesItemChanged.Clear();
    UserDataHelper::OnResourcesItemChanged.Add([&](ItemId id, int32_t amount) {
        order.push_back("first " + EnumText::Name(id) + "=" + std::to_string(amount));
    });
    // Captured by reference, so the second listener can be switched off later without touching the
    // chain or its order.
    bool failing = true;
    UserDataHelper::OnResourcesItemChanged.Add([&](ItemId, int32_t) {
        if (failing) throw std::runtime_error("counter gone");
    });
    // Stands behind the throwing listener to show that it misses that notice but stays registered
    // for the next one.
    UserDataHelper::OnResourcesItemChanged.Add([&](ItemId id, int32_t) { order.push_back("third " + EnumText::Name(id)); });

    SecuredData owned;
    engine::LogCapture log;
    owned.AddSkipAdTickets(2);
    failing = false;
    owned.AddCoin(3);
    // The ticket notice ends at the second listener, so the third one hears nothing of it; the
    // coin notice passes through all three.
    EXPECT_THAT(order, ElementsAre("first SkipAdTicket=2", "first Coin=3", "third Coin"));
    EXPECT_EQ(owned.SkipAdTickets, 2); // the change stands
    // The exception is caught and logged with its text, and AddSkipAdTickets returns normally to
    // its caller.
    EXPECT_EQ(log.Count("NotifyResourcesItemChanged error: counter gone"), 1u);

    // The listeners refer to locals of this test, so they must be gone before it ends. It also
    // sets up the next check, that a notice with no listeners does nothing.
    UserDataHelper::OnResourcesItemChanged.Clear();
    EXPECT_NO_THROW(UserDataHelper::NotifyResourcesItemChanged(ItemId::Coin, 1));
}

TEST_F(RecordOpsGrant, AdRemovalNeedsPermanentOwnershipOrLimitedTimeOnTrustedTime) {
    struct Case {
        const char* Name;
        bool Bought;
        std::optional<int64_t> ExpiresIn; // seconds from now; none: never granted
        const char* ExpiredDate = nullptr; // a literal date text instead
        bool Active;
    };
    // Builds a new SecuredData per case and relies on whatever time is current, so the same check
    // serves both tables.
    const auto check = [](const Case& c) {
        SCOPED_TRACE(c.Name);
        SecuredData owned;
        owned.HasBoughtNoAds = c.Bought;
        if (c.ExpiresIn) owned.NoAdsLimitedTimeData.ExpiredDate = FromNow(*c.ExpiresIn);
        // Applied after ExpiresIn, so a literal text would win if a case had both.
        if (c.ExpiredDate) owned.NoAdsLimitedTimeData.ExpiredDate = c.ExpiredDate;
        EXPECT_EQ(owned.IsNoAdsActivated(), c.Active);
    };
    const Case untrusted[] = {
        {"bought", true, std::nullopt, nullptr, true},
        {"limited time still running, but time not trusted", false, 3600, nullptr, false},
        {"nothing", false, std::nullopt, nullptr, false},
    };
    // Has to run before TrustTime(): an hour still left does not count here, while the permanent
    // purchase needs no clock at all.
    for (const Case& c : untrusted) check(c);

    TrustTime();
    // With trusted time the expiry decides, down to one second past it. A text that is no date
    // counts as no running grant, and a permanent purchase outlasts a limited one that is over.
    const Case trusted[] = {
        {"bought, limited time over", true, -60, nullptr, true},
        {"limited time running", false, 3600, nullptr, true},
        {"limited time over", false, -1, nullptr, false},
        {"never granted", false, std::nullopt, nullptr, false},
        {"expiry that is no date", false, std::nullopt, "soon", false},
    };
    for (const Case& c : trusted) check(c);
}

} // namespace
