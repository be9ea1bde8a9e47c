/*
 * Checks how shop items turn reward amounts into display text, and how they answer questions about
 * discount products and coupon kinds. The items are built in memory, so no asset is involved. A
 * mark in a text is replaced by the amount of the matching reward; a positive bonus shows the old
 * amount struck through, followed by the raised one. RemoteShopItem shares this behaviour with
 * ShopItem but uses another mark style and works out its allowed coupon kinds from its rewards.
 */
#include "foundation/design/RemoteShopItem.h"
#include "foundation/design/ShopItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Design::Item;
using Design::ItemId;

namespace {

// Sets nothing but the rewards; tests that need texts add them afterwards.
Design::ShopItem WithRewards(std::vector<Item> rewards) {
    Design::ShopItem item;
    item.ItemsReward = std::move(rewards);
    return item;
}

struct MarkCase {
    std::vector<Item> Rewards;
    const char* Text;
    float Bonus;
    const char* Expected;
};

TEST(FoundationShopItemTest, MarksBecomeAmounts) {
    // A repeated mark is replaced each time, while a mark without a matching reward, or in
    // different letter case, stays as typed. With two Coin rewards the first one counts, giving
    // 100 and not 105. A negative bonus gives plain amounts like zero does, and a bonus without
    // rewards changes nothing.
    const MarkCase cases[] = {
        {{{ItemId::BoosterUndo, 3}}, "{BoosterUndo} Undo", 0, "3 Undo"},
        {{{ItemId::BoosterUndo, 3}}, "{BoosterUndo} + {BoosterUndo}", 0, "3 + 3"},
        {{{ItemId::BoosterUndo, 3}}, "{Coin} coins", 0, "{Coin} coins"},
        {{{ItemId::BoosterUndo, 3}}, "{boosterundo} Undo", 0, "{boosterundo} Undo"},
        {{{ItemId::Coin, 100}, {ItemId::Coin, 5}}, "{Coin}", 0, "100"},
        {{{ItemId::Coin, 100}, {ItemId::SkipAdTicket, 2}}, "{Coin}/{SkipAdTicket}", -0.5f, "100/2"},
        {{}, "{Coin}", 0.5f, "{Coin}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithRewards(c.Rewards).ReplaceAllItemMarks(c.Text, c.Bonus, "#FF3838", "#00A349", 100), c.Expected)
            << c.Text;
}

TEST(FoundationShopItemTest, BonusStrikesTheAmountAndShowsTheIncreasedOne) {
    // The raised amount loses its fraction instead of being rounded: 3 with 0.5 is 4.5 and shows
    // 4, 3 with 0.25 is 3.75 and shows 3. The size is printed without needless decimals, as 100 or
    // 112.5.
    const std::tuple<int, float, float, const char*> cases[] = {
        {3, 0.5f, 100,
         "<color=#FF3838><s>(3)</s></color> <b><size=100%><color=#00A349>4</color></size></b> Undo"},
        {3, 0.25f, 100,
         "<color=#FF3838><s>(3)</s></color> <b><size=100%><color=#00A349>3</color></size></b> Undo"},
        {4, 0.25f, 130,
         "<color=#FF3838><s>(4)</s></color> <b><size=130%><color=#00A349>5</color></size></b> Undo"},
        {10, 1.0f, 112.5f,
         "<color=#FF3838><s>(10)</s></color> <b><size=112.5%><color=#00A349>20</color></size></b> Undo"},
    };
    for (const auto& [amount, bonus, size, expected] : cases) {
        auto item = WithRewards({{ItemId::BoosterUndo, amount}});
        EXPECT_EQ(item.ReplaceAllItemMarks("{BoosterUndo} Undo", bonus, "#FF3838", "#00A349", size), expected);
    }
}

TEST(FoundationShopItemTest, HugeBonusStaysWithin32Bits) {
    // 2000000000 with a bonus of 4 would be 10000000000, beyond a 32-bit int, so the text must
    // show the largest int instead. The angle brackets in the search make sure the complete number
    // matches.
    auto item = WithRewards({{ItemId::Coin, 2000000000}});
    std::string text = item.ReplaceAllItemMarks("{Coin}", 4.f, "a", "b", 100);
    EXPECT_NE(text.find(">2147483647<"), std::string::npos) << text;
}

TEST(FoundationShopItemTest, LiveOpsItemsMarkBetweenDoubleAngles) {
    Design::RemoteShopItem item;
    item.ItemsReward = {{ItemId::BoosterRotate, 5}};
    // Braces are ordinary text for this type, so the second mark survives although the reward
    // exists.
    EXPECT_EQ(item.ReplaceAllItemMarks("<<BoosterRotate>> or {BoosterRotate}", 0, "", "", 100), "5 or {BoosterRotate}");
    item.Descriptions = {"<<BoosterRotate>> Rotate"};
    // The double-angle marks must still resolve when the call comes through a ShopItem reference,
    // which is how code that only knows the base type uses the item.
    const Design::ShopItem& asBase = item;
    EXPECT_EQ(asBase.GetAllDescriptions(0, "", "", 100), std::vector<std::string>{"5 Rotate"});
}

TEST(FoundationShopItemTest, PopupTextsFallBackToTheDescriptions) {
    auto item = WithRewards({{ItemId::SkipAdTicket, 10}});
    item.Descriptions = {"{SkipAdTicket} tickets"};
    EXPECT_EQ(item.GetAllDescriptionsPopup(0, "", "", 130), std::vector<std::string>{"10 tickets"});
    // Once popup texts exist they replace the descriptions in the popup call only; the plain call
    // keeps its own.
    item.DescriptionsPopup = {"Get {SkipAdTicket}!"};
    EXPECT_EQ(item.GetAllDescriptionsPopup(0, "", "", 130), std::vector<std::string>{"Get 10!"});
    EXPECT_EQ(item.GetAllDescriptions(0, "", "", 130), std::vector<std::string>{"10 tickets"});
}

TEST(FoundationShopItemTest, DiscountProducts) {
    Design::ShopItem item;
    item.DiscountProductIds = {{"discount_40_percent", "ios.a", "android.a"}, {"other", "ios.b", "android.b"}};
    EXPECT_EQ(item.GetDiscountProductId("other"), "android.b");
    // An unknown coupon gives an empty string, so callers have to check for it.
    EXPECT_EQ(item.GetDiscountProductId("missing"), "");
    EXPECT_EQ(item.GetAllDiscountProductIds(), (std::vector<std::string>{"android.a", "android.b"}));
}

TEST(FoundationShopItemTest, LiveOpsCouponKindsFollowTheRewards) {
    // No rewards give 0, NoAds alone gives 1 however often it is repeated, and one reward of
    // another kind is enough for 3.
    const std::pair<std::vector<Item>, int> cases[] = {
        {{}, 0},
        {{{ItemId::NoAds, 1}}, 1},
        {{{ItemId::NoAds, 1}, {ItemId::NoAds, 1}}, 1},
        {{{ItemId::NoAds, 1}, {ItemId::Coin, 50}}, 3},
        {{{ItemId::BoosterBreak, 3}}, 3},
    };
    for (const auto& [rewards, expected] : cases) {
        Design::RemoteShopItem item;
        // Starts from a value that no case expects, so an update that left the field untouched
        // would fail.
        item.CouponTypeAllowed = 99;
        item.ItemsReward = rewards;
        item.UpdateCouponTypeAllowed();
        EXPECT_EQ(item.CouponTypeAllowed, expected) << rewards.size();
    }
}

TEST(FoundationShopItemTest, DefaultDiscountEntry) {
    Design::RemoteShopItem item;
    // The Android id comes first and the iOS id second. Both are strings, so swapped arguments
    // would still compile; the checks below tell them apart.
    item.AddDefaultDiscountProductId("android.d", "ios.d");
    ASSERT_EQ(item.DiscountProductIds.size(), 1u);
    EXPECT_EQ(item.DiscountProductIds[0].CouponId, "default");
    EXPECT_EQ(item.GetDiscountProductId("default"), "android.d");
    EXPECT_EQ(item.DiscountProductIds[0].iOSProductId, "ios.d");
}

} // namespace
