/*
 * Pins down the item id helpers: how an id is named and classified, how boosters map to skill
 * buttons and back, and how text is turned into an id. These are static functions over an id or
 * text, so most tests are plain tables. IsRestorable is the exception: its answer depends on the
 * rules held by the live design data, so its test runs in a scene.
 */
#include "foundation/FoundationTestScene.h"

#include "foundation/design/DesignData.h"
#include "foundation/design/ItemIdUtils.h"

#include <gtest/gtest.h>

#include <string>

using Design::ItemId;
using Design::ItemIdUtils;
using foundation_tests::SceneFixture;

namespace {

// One expected answer per helper for a single id. Skill is filled in for items that are not
// boosters too, because the mapping has a fallback.
struct ItemRow {
    ItemId Id;
    const char* Name;
    const char* AnalyticsId;
    bool Consumable;
    bool RequiredTime;
    bool Booster;
    SkillButtonID Skill;
};

TEST(FoundationItemIdUtilsTest, EveryIdIsClassifiedAndNamedAsTheTableSays) {
    using S = SkillButtonID;
    // Heart is a defined, consumable id that still shares the "Unknown" name and analytics id. The
    // casts 99 and -1 are outside the enum and must fall to the same names with each flag false.
    const ItemRow rows[] = {
        {ItemId::NoAds, "No Ads", "no_ads", false, false, false, S::UNDO},
        {ItemId::SkipAdTicket, "Skip-Ad Ticket", "skip_ad_ticket", true, false, false, S::UNDO},
        {ItemId::ScoreX2, "Score x2", "score_x2", false, false, false, S::UNDO},
        {ItemId::ScoreX3, "Score x3", "score_x3", false, false, false, S::UNDO},
        {ItemId::BoosterUndo, "Undo", "booster_undo", true, false, true, S::UNDO},
        {ItemId::BoosterReroll, "Reroll", "booster_reroll", true, false, true, S::REROLL},
        {ItemId::BoosterRotate, "Rotate", "booster_rotate", true, false, true, S::ROTATE},
        {ItemId::BoosterBreak, "Hammer", "booster_break", true, false, true, S::BREAK},
        {ItemId::ScoreMultiplier, "Score Multiplier", "score_multiplier", false, false, false, S::UNDO},
        {ItemId::DiscountPrice, "Discount", "discount_price", false, false, false, S::UNDO},
        {ItemId::NoAds24h, "No Ads 24h", "no_ads_24h", false, true, false, S::UNDO},
        {ItemId::NoAdsForLimitedTime, "No Ads For Limited Time", "no_ads_for_limited_time", false, true, false, S::UNDO},
        {ItemId::BoosterShake, "Shake", "booster_shake", true, false, true, S::SHAKE},
        {ItemId::Coin, "Coin", "coin", true, false, false, S::UNDO},
        {ItemId::Heart, "Unknown", "unknown_item_id", true, false, false, S::UNDO},
        {static_cast<ItemId>(99), "Unknown", "unknown_item_id", false, false, false, S::UNDO},
        {static_cast<ItemId>(-1), "Unknown", "unknown_item_id", false, false, false, S::UNDO},
    };
    for (const auto& row : rows) {
        // The trace prints the number because three rows share the name "Unknown" and could not be
        // told apart by it.
        SCOPED_TRACE(static_cast<int>(row.Id));
        EXPECT_EQ(ItemIdUtils::GetItemName(row.Id), row.Name);
        EXPECT_EQ(ItemIdUtils::GetAnalyticsId(row.Id), row.AnalyticsId);
        EXPECT_EQ(ItemIdUtils::IsConsumable(row.Id), row.Consumable);
        EXPECT_EQ(ItemIdUtils::IsRequiredTime(row.Id), row.RequiredTime);
        EXPECT_EQ(ItemIdUtils::IsBooster(row.Id), row.Booster);
        // UNDO is both the button of BoosterUndo and the answer for items without a button, so a
        // caller has to ask IsBooster before relying on it. NoAds, for example, gives UNDO with
        // Booster false.
        EXPECT_EQ(ItemIdUtils::ToSkillButtonID(row.Id), row.Skill);
    }
}

TEST(FoundationItemIdUtilsTest, BoosterButtonsMapBackToTheirItems) {
    // The five real buttons make the round trip to their items; an undefined button, here 9, falls
    // back to BoosterUndo.
    const std::pair<SkillButtonID, ItemId> cases[] = {
        {SkillButtonID::UNDO, ItemId::BoosterUndo},     {SkillButtonID::REROLL, ItemId::BoosterReroll},
        {SkillButtonID::ROTATE, ItemId::BoosterRotate}, {SkillButtonID::BREAK, ItemId::BoosterBreak},
        {SkillButtonID::SHAKE, ItemId::BoosterShake},   {static_cast<SkillButtonID>(9), ItemId::BoosterUndo},
    };
    for (const auto& [skill, item] : cases) EXPECT_EQ(ItemIdUtils::ToItemId(skill), item);
}

TEST(FoundationItemIdUtilsTest, TextNamesAnItemByAliasNameOrDefinedNumber) {
    // Three kinds of text are accepted: aliases in singular or plural with case ignored, member
    // names with exact case, and the number of a defined id, with an optional plus sign. So "+7"
    // is read as 7, which is BoosterBreak.
    const std::pair<const char*, ItemId> accepted[] = {
        {"hammers", ItemId::BoosterBreak},     {"Hammers", ItemId::BoosterBreak},
        {"HAMMER", ItemId::BoosterBreak},      {"break", ItemId::BoosterBreak},
        {"Undos", ItemId::BoosterUndo},        {"reroll", ItemId::BoosterReroll},
        {"rotates", ItemId::BoosterRotate},    {"Shake", ItemId::BoosterShake},
        {"skip_ad", ItemId::SkipAdTicket},     {"Skip_Ads", ItemId::SkipAdTicket},
        {"skip_ad_ticket", ItemId::SkipAdTicket}, {"SKIP_AD_TICKETS", ItemId::SkipAdTicket},
        {"coin", ItemId::Coin},                {"Coins", ItemId::Coin},
        {"NoAds24h", ItemId::NoAds24h},        {"Heart", ItemId::Heart},
        {"BoosterShake", ItemId::BoosterShake}, {"NoAds", ItemId::NoAds},
        {"14", ItemId::Heart},                 {"0", ItemId::NoAds},
        {"+7", ItemId::BoosterBreak},
    };
    for (const auto& [text, expected] : accepted) {
        // Starts from a value most rows do not expect, so a call that reports success without
        // writing the id is noticed.
        ItemId id = ItemId::NoAds24h;
        EXPECT_TRUE(ItemIdUtils::TryGetItemId(text, id)) << text;
        EXPECT_EQ(id, expected) << text;
    }
}

TEST(FoundationItemIdUtilsTest, AnythingElseFailsWithCoin) {
    // "coin" is accepted above because it is an alias, while "heart" has no alias and differs in
    // case from its member name. The largest 32-bit signed value is 2147483647, so 2147483648 is
    // one too many.
    const char* refused[] = {
        "heart",       // member names are exact
        "noads24h",
        "NOADS",
        "15",          // no such id
        "99",
        "-1",
        "2147483648",  // beyond 32 bits
        " 3",          // no spaces
        "3 ",
        "0x3",
        "1,2",         // no flag combinations
        "NoAds, Coin",
        "",
        "hammer s",
        "HAMMERS\xC4\xB0",  // non-ASCII letters do not fold
        "\xC4\xB0",
        "--1",
        "+-1",
    };
    for (const char* text : refused) {
        // A failed call overwrites the id with Coin, so a caller cannot keep its own default in
        // that variable. Coin is also a valid result, which leaves the return value as the way to
        // tell failure apart.
        ItemId id = ItemId::BoosterUndo;
        EXPECT_FALSE(ItemIdUtils::TryGetItemId(text, id)) << text;
        EXPECT_EQ(id, ItemId::Coin) << text;
    }
}

class FoundationItemIdRestorableTest : public SceneFixture {};

// Walks through the conditions one by one: no design data, design data without rules, and rules
// that name one item.
TEST_F(FoundationItemIdRestorableTest, RestorableOnlyWithADesignRule) {
    EXPECT_FALSE(ItemIdUtils::IsRestorable(ItemId::Heart)) << "no design data";
    auto& design = Create("Design").AddComponent<Design::DesignData>();
    // Dropped explicitly so that this step does not depend on what the component loaded when it
    // was created.
    design.RestorableItems.reset();
    EXPECT_FALSE(ItemIdUtils::IsRestorable(ItemId::Heart)) << "no refill rules";
    design.RestorableItems = std::make_unique<Design::DataHolder::RestorableItems>(
        std::vector<Design::Structures::RestorableItem>{{ItemId::Heart, 1800, 1, 5}});
    EXPECT_TRUE(ItemIdUtils::IsRestorable(ItemId::Heart));
    // Being consumable is not enough: Coin is consumable as well, but no rule names it.
    EXPECT_FALSE(ItemIdUtils::IsRestorable(ItemId::Coin));
}

} // namespace
