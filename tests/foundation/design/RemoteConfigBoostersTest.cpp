/*
 * Exercises the two remote sources that can change which boosters and shop items a player sees:
 * the BoostersInUse text and the LiveOps shop setting. Applying a booster list sets the boosters
 * in use, builds a map from retired booster to replacement, moves the player's stock across and
 * rewrites reward lists through that map. The shop tests reuse the same map, since rewards in a
 * LiveOps shop go through it too. The player record, the change event and the shop hooks are
 * static state, which the base fixture clears between tests.
 */
#include "RemoteConfigTestFixture.h"

#include "engine/core/Log.h"
#include "foundation/design/ItemIdUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Design::Item;
using Design::ItemId;
using Design::LiveOpsShopHooks;
using foundation_tests::RemoteConfigFixture;
using C = GameConfigController;
using S = SkillButtonID;
using sdk::StoreSdk;

// Replaces the loaded reward lists with small known ones and records each change of stock that the
// game announces.
class RemoteConfigBoostersTest : public RemoteConfigFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(design->SubscriptionData && design->StarterPackData && design->ShopItemData);
        // Exactly one subscription is kept, so index 0 exists and its rewards are fully known.
        // BREAK and UNDO rewards sit beside one that is not a booster, to show what a rewrite
        // touches and what it leaves.
        design->SubscriptionData->Items.resize(1);
        design->SubscriptionData->Items[0].ItemsReward = {{ItemId::BoosterBreak, 2}, {ItemId::NoAds24h, 1}, {ItemId::BoosterUndo, 1}};
        design->StarterPackData->RewardItems = {{ItemId::BoosterBreak, 3}, {ItemId::Coin, 50}};
        // The listener captures this test object, so it must not outlive the test; ResetRecord in
        // the base fixture clears the event.
        UserDataHelper::OnResourcesItemChanged.Add([this](ItemId id, int32_t amount) { changes.push_back({id, amount}); });
    }

    // Turns the stored list into a map so that comparisons do not depend on its order. A booster
    // absent from the record is absent here too, which is different from an amount of 0.
    std::map<S, int> Stock() const {
        std::map<S, int> stock;
        for (const BoosterItem& booster : Secured().Boosters) stock[booster.Id] = booster.Amount;
        return stock;
    }

    std::vector<Item> changes;
};

TEST_F(RemoteConfigBoostersTest, AReplacementTakesOverTheStockAndTheRewardLists) {
    Secured().Boosters = {{S::BREAK, 4}, {S::SHAKE, 1}};
    // Copied before the apply, since the comparison further down needs the rewards as they were.
    const std::vector<Item> shopRewards = design->ShopItemData->Items.at(0).ItemsReward;
    ApplyOnly(&C::BoostersInUse, R"([{"Id":"UNDO"},{"Id":"REROLL"},{"Id":"ROTATE"},{"Id":"SHAKE","Replace":"BREAK"}])");

    EXPECT_EQ(design->BoostersInUse.BoosterIdsInUse, (std::vector<S>{S::UNDO, S::REROLL, S::ROTATE, S::SHAKE}));
    EXPECT_EQ(design->BoostersInUse.ReplacedBoosterIds, (std::map<S, S>{{S::BREAK, S::SHAKE}}));
    // The stock is added, not overwritten: 4 BREAK join the 1 SHAKE already held to make 5, and
    // BREAK stays in the record with 0.
    EXPECT_EQ(Stock(), (std::map<S, int>{{S::BREAK, 0}, {S::SHAKE, 5}}));
    // The retired booster is announced first, then its replacement, each with the new total and
    // not the difference.
    EXPECT_EQ(changes, (std::vector<Item>{{ItemId::BoosterBreak, 0}, {ItemId::BoosterShake, 5}}));
    // A rewrite changes the id and keeps the amount: 2 BREAK become 2 SHAKE. UNDO is not in the
    // map and stays.
    EXPECT_EQ(design->SubscriptionData->Items[0].ItemsReward,
              (std::vector<Item>{{ItemId::BoosterShake, 2}, {ItemId::NoAds24h, 1}, {ItemId::BoosterUndo, 1}}));
    EXPECT_EQ(design->StarterPackData->RewardItems, (std::vector<Item>{{ItemId::BoosterShake, 3}, {ItemId::Coin, 50}}));
    EXPECT_EQ(design->ShopItemData->Items.at(0).ItemsReward, shopRewards) << "the built-in shop is not rewritten";

    // Again, as a second fetch would: nothing left to move, same map.
    changes.clear();
    design->ApplyRemoteConfig();
    EXPECT_EQ(Stock(), (std::map<S, int>{{S::BREAK, 0}, {S::SHAKE, 5}}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(design->BoostersInUse.ReplacedBoosterIds, (std::map<S, S>{{S::BREAK, S::SHAKE}}));
}

TEST_F(RemoteConfigBoostersTest, ReplacementsThatCannotHoldAreRefused) {
    // Stock is the player's holding after the apply, and Logged is the complete list of lines
    // expected, in order.
    struct Case {
        const char* Text;
        std::vector<S> InUse;
        std::map<S, S> Replaced;
        std::map<S, int> Stock;
        std::vector<std::string> Logged;
    };
    const std::string tag = "[DesignData] ApplyRemoteConfig: ";
    // In the first text BREAK is listed after the entry that replaces it, so the conflict can be
    // seen only once the whole list is read. When two entries claim BREAK, the first one wins and
    // takes the 4, but ROTATE stays in use. Ids are matched with exact case, and a missing id is
    // logged as an empty name. Replacing a booster with itself or with an unknown name is dropped
    // silently. Where SHAKE is replaced but not held, the map is filled and no stock moves.
    const Case cases[] = {
        {R"([{"Id":"UNDO"},{"Id":"SHAKE","Replace":"BREAK"},{"Id":"BREAK"}])",
         {S::UNDO, S::SHAKE, S::BREAK}, {}, {{S::BREAK, 4}, {S::UNDO, 2}},
         {tag + "Cannot replace BREAK with SHAKE because BREAK is also in use"}},
        {R"([{"Id":"SHAKE","Replace":"BREAK"},{"Id":"ROTATE","Replace":"BREAK"}])",
         {S::SHAKE, S::ROTATE}, {{S::BREAK, S::SHAKE}}, {{S::BREAK, 0}, {S::UNDO, 2}, {S::SHAKE, 4}},
         {tag + "Duplicate replacement for BREAK"}},
        {R"([{"Id":"HAMMER"},{"Replace":"UNDO"},{"Id":"undo"},{"Id":"REROLL","Replace":"REROLL"},{"Id":"ROTATE","Replace":"nothing"}])",
         {S::REROLL, S::ROTATE}, {}, {{S::BREAK, 4}, {S::UNDO, 2}},
         {tag + "Invalid SkillButtonID HAMMER", tag + "Invalid SkillButtonID ", tag + "Invalid SkillButtonID undo"}},
        {R"([{"Id":"UNDO","Replace":"SHAKE"}])", {S::UNDO}, {{S::SHAKE, S::UNDO}}, {{S::BREAK, 4}, {S::UNDO, 2}}, {}},
        {"[]", {}, {}, {{S::BREAK, 4}, {S::UNDO, 2}}, {}},
    };
    for (const Case& c : cases) {
        // Only the stock needs restoring per row: a readable list rebuilds the boosters in use and
        // the map from nothing, so the previous row leaves no trace in them.
        Secured().Boosters = {{S::BREAK, 4}, {S::UNDO, 2}};
        engine::LogCapture log;
        ApplyOnly(&C::BoostersInUse, c.Text);
        EXPECT_EQ(design->BoostersInUse.BoosterIdsInUse, c.InUse) << c.Text;
        EXPECT_EQ(design->BoostersInUse.ReplacedBoosterIds, c.Replaced) << c.Text;
        EXPECT_EQ(Stock(), c.Stock) << c.Text;
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) lines.push_back(line.Text);
        EXPECT_EQ(lines, c.Logged) << c.Text;
    }
}

TEST_F(RemoteConfigBoostersTest, AListThatCannotBeReadLeavesBoostersAsTheyWere) {
    struct Case {
        const char* Text;
        const char* Logged;
    };
    // A text that is not a list is turned down before anything is emptied, and so is one that does
    // not parse. The second text holds a valid replacement, so acting on it would show up as BREAK
    // at 0.
    const Case cases[] = {
        {"{}", "[DesignData] ApplyRemoteConfig: Invalid JSON format for BoostersInUse"},
        {R"({"Id":"SHAKE","Replace":"BREAK"})", "[DesignData] ApplyRemoteConfig: Invalid JSON format for BoostersInUse"},
        {"7", "[DesignData] ApplyRemoteConfig: Invalid JSON format for BoostersInUse"},
        {"null", "[DesignData] ApplyRemoteConfig: Invalid JSON format for BoostersInUse"},
        {"[{\"Id\":\"SHAKE\"", "[DesignData] ApplyRemoteConfig: [json.exception.parse_error"},
    };
    for (const Case& c : cases) {
        // Assigning an empty value restores the four default boosters. The map entry is one that
        // none of the texts asks for, so finding it afterwards proves that the map was left alone.
        design->BoostersInUse = {};
        design->BoostersInUse.ReplacedBoosterIds = {{S::ROTATE, S::SHAKE}};
        Secured().Boosters = {{S::BREAK, 4}};
        engine::LogCapture log;
        ApplyOnly(&C::BoostersInUse, c.Text);
        EXPECT_EQ(design->BoostersInUse.BoosterIdsInUse, (std::vector<S>{S::UNDO, S::REROLL, S::ROTATE, S::BREAK})) << c.Text;
        EXPECT_EQ(design->BoostersInUse.ReplacedBoosterIds, (std::map<S, S>{{S::ROTATE, S::SHAKE}})) << c.Text;
        EXPECT_EQ(Stock(), (std::map<S, int>{{S::BREAK, 4}})) << c.Text << ": no stock moved";
        EXPECT_EQ(log.Count(c.Logged), 1u) << c.Text;
    }
}

// The lists are emptied and refilled element by element: a bare value ends
// the block with the boosters named before it in use and no replacement made.
TEST_F(RemoteConfigBoostersTest, AnElementThatIsABareValueEndsTheListWithWhatCameBefore) {
    design->BoostersInUse.ReplacedBoosterIds = {{S::ROTATE, S::SHAKE}};
    Secured().Boosters = {{S::BREAK, 4}};
    engine::LogCapture log;
    // SHAKE asks to replace BREAK before the bad element is met, yet BREAK keeps its 4, because
    // replacements are carried out after the whole list has been read. REROLL comes after the bad
    // element and is not reached. The index in the message counts from zero.
    ApplyOnly(&C::BoostersInUse, R"([{"Id":"UNDO"},{"Id":"SHAKE","Replace":"BREAK"},"ROTATE",{"Id":"REROLL"}])");
    EXPECT_EQ(design->BoostersInUse.BoosterIdsInUse, (std::vector<S>{S::UNDO, S::SHAKE}));
    EXPECT_TRUE(design->BoostersInUse.ReplacedBoosterIds.empty());
    EXPECT_EQ(Stock(), (std::map<S, int>{{S::BREAK, 4}})) << "no stock moved";
    EXPECT_EQ(log.Count("[DesignData] ApplyRemoteConfig: BoostersInUse[2]: expected an object, got string"), 1u);
}

TEST_F(RemoteConfigBoostersTest, RewardRewriteFollowsTheMapAfterEveryApply) {
    // The map of an earlier apply still rewrites lists that gained a retired booster since.
    design->BoostersInUse.ReplacedBoosterIds = {{S::BREAK, S::SHAKE}, {S::UNDO, S::REROLL}};
    // All the remote texts are empty here, so the map is not rebuilt, and the reward lists are
    // still passed through it: 2 BREAK become 2 SHAKE and 1 UNDO becomes 1 REROLL.
    design->ApplyRemoteConfig();
    EXPECT_EQ(design->SubscriptionData->Items[0].ItemsReward,
              (std::vector<Item>{{ItemId::BoosterShake, 2}, {ItemId::NoAds24h, 1}, {ItemId::BoosterReroll, 1}}));
    EXPECT_EQ(design->StarterPackData->RewardItems, (std::vector<Item>{{ItemId::BoosterShake, 3}, {ItemId::Coin, 50}}));

    design->BoostersInUse.ReplacedBoosterIds.clear();
    // The earlier apply has already turned this reward into SHAKE, so BREAK is put back to give a
    // rewrite something to change.
    design->StarterPackData->RewardItems = {{ItemId::BoosterBreak, 1}};
    design->ApplySideEffectOfRemoteConfig();
    EXPECT_EQ(design->StarterPackData->RewardItems, (std::vector<Item>{{ItemId::BoosterBreak, 1}})) << "no map, no rewrite";
}

// Stands in for the LiveOps service and the store through the static hooks. It builds on the
// booster test because the replacement map also applies to LiveOps rewards.
class RemoteConfigLiveOpsShopTest : public RemoteConfigBoostersTest {
protected:
    static LiveOpsShopHooks::ShopEntry Entry(const std::string& id, const std::string& product, const std::string& discount,
                                             int32_t productType, std::vector<Item> rewards) {
        LiveOpsShopHooks::ShopEntry entry;
        entry.Item.Id = id;
        entry.Item.ProductType = productType;
        entry.Item.ItemsReward = std::move(rewards);
        entry.ProductId = product;
        entry.DiscountProductId = discount;
        return entry;
    }
    // The setting is captured by value and returned on each call, until another Answer replaces
    // the hook or the fixture resets it.
    void Answer(std::optional<LiveOpsShopHooks::ShopItemsSetting> setting) {
        LiveOpsShopHooks::FindShopItemsSetting = [setting] { return setting; };
    }

    // Holds one set per registration call, so its size tells how often products were sent to the
    // store.
    std::vector<std::set<StoreSdk::ProductDefinition>> registered;
    // Kept so that a test can report a store failure after the apply has returned.
    LiveOpsShopHooks::FetchFailed onFailed;
};

TEST_F(RemoteConfigLiveOpsShopTest, TheShopIsBuiltFromAnOkSettingAndItsProductsRegistered) {
    LiveOpsShopHooks::FetchAdditionalProducts = [this](const std::set<StoreSdk::ProductDefinition>& products,
                                                       LiveOpsShopHooks::FetchFailed failed) {
        registered.push_back(products);
        onFailed = std::move(failed);
    };
    design->BoostersInUse.ReplacedBoosterIds = {{S::BREAK, S::SHAKE}};
    // The count of 3 is larger than the two entries given, as it may include entries of other
    // kinds; the shop is built from the two.
    Answer(LiveOpsShopHooks::ShopItemsSetting{
        true, 3,
        {Entry("hammer_pack", "p.hammer", "p.hammer.off", 0, {{ItemId::BoosterBreak, 5}, {ItemId::SkipAdTicket, 2}}),
         Entry("no_ads", "p.noads", "", 1, {{ItemId::NoAds, 1}})}});
    design->ApplyKinoaFeatureSettings();

    ASSERT_TRUE(design->RemoteShopData);
    ASSERT_EQ(design->RemoteShopData->Items.size(), 2u);
    // Unlike the built-in shop, the LiveOps shop has its rewards rewritten through the map: 5
    // BREAK become 5 SHAKE.
    EXPECT_EQ(design->RemoteShopData->Items[0].ItemsReward,
              (std::vector<Item>{{ItemId::BoosterShake, 5}, {ItemId::SkipAdTicket, 2}}));
    EXPECT_EQ(design->GetShopItemById("no_ads"), &design->RemoteShopData->Items[1]);
    ASSERT_EQ(registered.size(), 1u);
    // Two entries give three products. A discount id is registered with the type of its entry, and
    // an empty one adds nothing. Product type 0 registers as consumable and 1 as non-consumable.
    EXPECT_EQ(registered[0], (std::set<StoreSdk::ProductDefinition>{{"p.hammer", StoreSdk::ProductType::Consumable},
                                                                    {"p.hammer.off", StoreSdk::ProductType::Consumable},
                                                                    {"p.noads", StoreSdk::ProductType::NonConsumable}}));
    engine::LogCapture log;
    ASSERT_TRUE(onFailed);
    // Plays the store's answer by calling the handler that was passed along with the products; the
    // reason and the message must both reach the log.
    onFailed(StoreSdk::InitializationFailureReason::NoProductsAvailable, "store is down");
    EXPECT_TRUE(log.Contains("Failed to fetch additional products: NoProductsAvailable. Message: store is down"));
}

TEST_F(RemoteConfigLiveOpsShopTest, WithoutAnOkSettingWithEntriesTheShopStaysAsItWas) {
    LiveOpsShopHooks::FetchAdditionalProducts = [this](const std::set<StoreSdk::ProductDefinition>& products,
                                                       LiveOpsShopHooks::FetchFailed) { registered.push_back(products); };
    design->ApplyKinoaFeatureSettings();
    EXPECT_EQ(design->RemoteShopData, nullptr) << "no hook installed";

    Answer(LiveOpsShopHooks::ShopItemsSetting{true, 1, {Entry("first", "p.first", "", 0, {})}});
    design->ApplyKinoaFeatureSettings();
    ASSERT_TRUE(design->RemoteShopData);
    // The address tells whether a later apply put a new shop in place; the id checked beside it
    // covers a change made inside the same object.
    const Design::RemoteShopData* built = design->RemoteShopData.get();

    // Three reasons to keep the current shop: no setting at all, a setting that is not ok although
    // it has an entry, and an ok setting that counts no entries.
    const std::optional<LiveOpsShopHooks::ShopItemsSetting> keeping[] = {
        std::nullopt,
        LiveOpsShopHooks::ShopItemsSetting{false, 2, {Entry("other", "p.other", "", 0, {})}},
        LiveOpsShopHooks::ShopItemsSetting{true, 0, {}},
    };
    for (const auto& setting : keeping) {
        Answer(setting);
        design->ApplyKinoaFeatureSettings();
        EXPECT_EQ(design->RemoteShopData.get(), built);
        EXPECT_EQ(design->RemoteShopData->Items.at(0).Id, "first");
    }
    // One registration in total, from the shop that was built; the three kept rounds sent nothing
    // to the store.
    EXPECT_EQ(registered.size(), 1u);

    // Entries of other kinds only: an empty LiveOps shop, nothing to register.
    Answer(LiveOpsShopHooks::ShopItemsSetting{true, 2, {}});
    // Here the count is 2 while the entry list is empty, so the shop named "first" gives way to an
    // empty one. That differs from a count of 0, which keeps it.
    design->ApplyKinoaFeatureSettings();
    ASSERT_TRUE(design->RemoteShopData);
    EXPECT_TRUE(design->RemoteShopData->Items.empty());
    EXPECT_EQ(registered.size(), 1u);
    EXPECT_NE(design->GetShopItemById(design->ShopItemData->Items.at(0).Id), nullptr) << "the built-in shop answers";
}

} // namespace
