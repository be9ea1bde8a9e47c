/*
 * Checks what the game sends to the LiveOps service and what it makes of the answers: events with
 * the mirrored player state, downloaded feature settings, shop entries and the list of ignored
 * event ids. Each test prepares the fake SDK or some input, calls a service singleton or a hook,
 * then reads the recorded calls, the log or the service's own collections. Tests that go through
 * another system, such as AnalyticsManager or PurchaseHandler, install the seams first. The
 * fixture resets the singletons around each test, so state set in one does not reach the next.
 */
#include "liveops/LiveOpsFixture.h"

#include "foundation/design/DesignData.h"
#include "liveops/KinoaShopSettingsData.h"
#include "shop/PurchaseHandler.h"

namespace {

using liveops_tests::LiveOpsFixture;
using Status = sdk::KinoaSdk::FeatureSettingsStatus;

class LiveOpsEventsTest : public LiveOpsFixture {};

// One row of the booster test: a button id and the member that must change for it. The pointer to
// member lets a single test body read a different field for each row.
struct BoosterCase {
    SkillButtonID Id;
    int KinoaBoosterData::*Field;
};

class LiveOpsBoosterTest : public LiveOpsFixture, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(LiveOpsBoosterTest, EachBoosterHasItsOwnMember) {
    KinoaPlayerState state;
    state.UpdateBoosterValue(GetParam().Id, 7);
    EXPECT_EQ(state.Boosters.*GetParam().Field, 7);
    // The sum shows that no other member moved: for UNDO it is 7 + 0 + 0 + 0 + 0 = 7, while a
    // value written to two members would give 14.
    int total = state.Boosters.Undo + state.Boosters.Reroll + state.Boosters.Rotate + state.Boosters.Hammer + state.Boosters.Shake;
    EXPECT_EQ(total, 7);
}

// BREAK is the pair whose names differ: its value is kept in Hammer. A new booster needs a row
// here and a term in the sum above.
INSTANTIATE_TEST_SUITE_P(LiveOps, LiveOpsBoosterTest,
                         ::testing::Values(BoosterCase{SkillButtonID::UNDO, &KinoaBoosterData::Undo},
                                           BoosterCase{SkillButtonID::REROLL, &KinoaBoosterData::Reroll},
                                           BoosterCase{SkillButtonID::ROTATE, &KinoaBoosterData::Rotate},
                                           BoosterCase{SkillButtonID::BREAK, &KinoaBoosterData::Hammer},
                                           BoosterCase{SkillButtonID::SHAKE, &KinoaBoosterData::Shake}));

TEST_F(LiveOpsEventsTest, AnUnknownBoosterIsLoggedAndChangesNothing) {
    KinoaPlayerState state;
    state.UpdateBoosterValue(static_cast<SkillButtonID>(9), 3);
    EXPECT_TRUE(log.Contains("[KinoaPlayerState] Unknown booster id: 9"));
    // Comparing the whole serialized object with a default one covers each booster at once, so a
    // stray write of 3 to one of them would show.
    EXPECT_EQ(state.ToJson()["Boosters"], KinoaBoosterData{}.ToJson());
}

TEST_F(LiveOpsEventsTest, EveryAnalyticsEventReachesLiveOpsWithTheMirroredState) {
    // The seams connect AnalyticsManager to the LiveOps service; the fixture's destructor takes
    // them out again.
    LiveOpsSeams::Install();
    // Set before the events are sent, so that finding 6 in the sent copy shows that an event
    // carries the mirror's current values and not defaults.
    State().SkipAdTickets = 6;
    AnalyticsManager::LogEvent("classic_level_end", AnalyticsParameters{{"score", 420}});
    AnalyticsManager::LogEvent("select_language", "  ", "French");
    auto sent = kinoa->Calls.Calls("SendCustomEvent");
    ASSERT_EQ(sent.size(), 2u);
    // Parameters travel as an array of name and value pairs, and the number 420 stays a number
    // instead of becoming text.
    EXPECT_EQ(sent[0].Args["params"], nlohmann::json::parse(R"([["score",420]])"));
    EXPECT_EQ(sent[0].Args["state"]["SkipAdTickets"], 6);
    EXPECT_EQ(sent[1].Args["params"], nlohmann::json::array()) << "a blank key sends no parameter";
}

TEST_F(LiveOpsEventsTest, PaymentsNeedACurrencyTheServiceKnows) {
    LiveOpsSeams::Install();
    // The fake knows just the currencies listed here, so the XTS purchase below must leave no
    // payment call behind and one of the two remains.
    kinoa->KnownCurrencies = {"USD"};
    PurchaseHandler::LiveOpsPaymentEvent("p.coins", 1.99, "USD");
    PurchaseHandler::LiveOpsPaymentEvent("p.coins", 1.99, "XTS");
    auto payments = kinoa->Calls.Calls("SendPaymentEvent");
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].Args["product_id"], "p.coins");
    EXPECT_DOUBLE_EQ(payments[0].Args["amount"].get<double>(), 1.99);
}

TEST_F(LiveOpsEventsTest, ALevelUpSetsTheStatesLevelFirst) {
    // The event carries a copy of the state, so Level has to be written before the event is sent;
    // the other order would put the old level into the state next to level 12.
    KinoaIntegration::Instance().SendLevelUpEvent(12);
    EXPECT_EQ(State().Level, 12);
    EXPECT_EQ(kinoa->Calls.Last("SendLevelUpEvent").Args["level"], 12);
    EXPECT_EQ(kinoa->Calls.Last("SendLevelUpEvent").Args["state"]["Level"], 12);
}

TEST_F(LiveOpsEventsTest, TheHubsAttributionNetworkReachesLiveOpsThroughTheSeam) {
    LiveOpsSeams::Install();
    // The handler is called on the next line, so the test has to stop here if Install left it
    // empty.
    ASSERT_TRUE(DarvostServices::UANetworkHandler);
    // The network is reported before the start-up runs, so it has to be held until the state can
    // take it.
    DarvostServices::UANetworkHandler("Unity Ads");
    auto task = KinoaIntegration::Instance().InitializeAsync();
    driver.Step(2);
    EXPECT_EQ(State().UaNetwork, "Unity Ads");
}

class LiveOpsSettingsTest : public LiveOpsFixture {};

TEST_F(LiveOpsSettingsTest, TheStartUpAsksForShopItemsVersionOneWithTheCachedFallback) {
    KinoaFeaturesSettingsService::Instance().SmartDownloadAsync();
    auto request = kinoa->Calls.Last("SmartDownloadAsync").Args;
    // The request list is compared as a whole, so an additional key or a changed option fails the
    // test. The version is the text "1", not a number.
    EXPECT_EQ(request["requests"], nlohmann::json::parse(
                                       R"([{"key":"shop_items","version":"1","get_default":false,"strategy":1,"compress":false}])"));
    // The start-up cancels a download that stays unanswered for ten seconds, which works only if
    // the request can be cancelled.
    EXPECT_TRUE(request["cancellable"]);
}

TEST_F(LiveOpsSettingsTest, OnlyOkSettingsAreKeptAndTheNewerCopyReplacesTheSameKeyAndVersion) {
    auto& service = KinoaFeaturesSettingsService::Instance();
    kinoa->Download.Settings = {Setting("shop_items", "1", Status::Ok, nlohmann::json::array(), "old"),
                                Setting("other", "1", Status::KeyMissing, nullptr)};
    service.SmartDownloadAsync();
    // Same key and version with another checksum: this copy takes the place of the one marked
    // "old", so the collection holds one setting and not two.
    kinoa->Download.Settings = {Setting("shop_items", "1", Status::Ok, nlohmann::json::array(), "new")};
    service.SmartDownloadAsync();
    ASSERT_EQ(service.LocalFeatureSettings.size(), 1u);
    EXPECT_EQ(service.LocalFeatureSettings[0].Checksum, "new");
    EXPECT_NE(service.Find("shop_items"), nullptr);
    EXPECT_EQ(service.Find("other"), nullptr);
    EXPECT_TRUE(log.Contains("The local Features Settings collection is updated: \n Key: shop_items, Version: 1, Checksum: new"));
}

TEST_F(LiveOpsSettingsTest, TheReceivedSettingIsLoggedAsBuiltWithItsTimesInUtc) {
    auto setting = Setting("shop_items", "1", Status::Ok, nlohmann::json::array());
    // Braces in a name must come through unchanged; text that went through a formatter a second
    // time would have {sale} read as a placeholder.
    setting.ConfigurationName = "Spring {sale}";
    // Milliseconds since the Unix epoch: 1767225600000 / 1000 = 1767225600 s, which is 2026-01-01
    // 00:00:00 UTC. The end time stays unset and prints as nothing.
    setting.StartTime = int64_t{1767225600000};
    // The flag decides whether an audience is listed: "whales" is true and printed, "new" is false
    // and left out.
    setting.Audiences = {{"whales", true}, {"new", false}};
    EXPECT_EQ(KinoaFeaturesSettingsService::DescribeReceived(setting),
              "The requested Features Settings were received:\nStatus: Ok. Source: Server. Key: shop_items. Version: 1. "
              "Configuration: Spring {sale}. Checksum: c1. Start Time: 2026-01-01 00:00:00. End Time: . Audiences: whales. "
              "User Lists: . ");
}

TEST_F(LiveOpsSettingsTest, AFailedDownloadIsLoggedAndKeepsTheLocalSettings) {
    // Scripts the answer to the next SmartDownloadAsync call; the text given to Fail is what the
    // service logs after "Download failed: ".
    kinoa->Script.Next("SmartDownloadAsync", sdk::FakeScript::Answer::Fail("connection"));
    KinoaFeaturesSettingsService::Instance().SmartDownloadAsync();
    EXPECT_TRUE(log.Contains("Download failed: connection"));
    EXPECT_TRUE(KinoaFeaturesSettingsService::Instance().LocalFeatureSettings.empty());
}

TEST_F(LiveOpsSettingsTest, LongPollingDownloadsAChangedSettingAgainAndWatchesOnWithoutLoggingPlainFailures) {
    auto& service = KinoaFeaturesSettingsService::Instance();
    kinoa->Download.Settings = {Setting("shop_items", "1", Status::Ok, nlohmann::json::array(), "c1"),
                                Setting("other", "1", Status::KeyMissing, nullptr)};
    // The second argument turns on long polling: once the settings have arrived, the service asks
    // the SDK to watch their checksums.
    service.SmartDownloadAsync(std::nullopt, true);
    ASSERT_EQ(kinoa->Calls.Count("ConfigureChecksumLongPollingAsync"), 1u);
    auto polling = kinoa->Calls.Last("ConfigureChecksumLongPollingAsync").Args;
    EXPECT_EQ(polling["keys"], nlohmann::json::array({"shop_items"})) << "only Ok settings are watched";
    EXPECT_EQ(polling["tick"], 30000);
    EXPECT_TRUE(log.Contains("The 'shop_items' checksum long pooling request is configured successfully."));

    // The new copy has to be in the fake before the callback fires, because the callback makes the
    // service download again and would otherwise receive c1 once more.
    kinoa->Download.Settings = {Setting("shop_items", "1", Status::Ok, nlohmann::json::array(), "c2")};
    kinoa->OnChecksumChanged(kinoa->Download.Settings, kinoa->Download.Settings);
    // The repeat goes through DownloadAsync, not SmartDownloadAsync, and is followed by a second
    // registration, since watching has to be set up again for checksum c2.
    EXPECT_EQ(kinoa->Calls.Count("DownloadAsync"), 1u);
    EXPECT_EQ(service.Find("shop_items")->Checksum, "c2");
    EXPECT_EQ(kinoa->Calls.Count("ConfigureChecksumLongPollingAsync"), 2u) << "watched again";

    // A failed repeat must not end the watching: the service goes on polling with the checksums it
    // already holds.
    kinoa->Script.Next("DownloadAsync", sdk::FakeScript::Answer::Fail("connection"));
    kinoa->OnChecksumChanged(kinoa->Download.Settings, kinoa->Download.Settings);
    EXPECT_FALSE(log.Contains("Download failed: connection")) << "a plain download's failure is not logged";
    EXPECT_TRUE(log.Contains("The Features Settings old checksums long polling is continue"));
}

TEST_F(LiveOpsSettingsTest, ShopEntriesAreReadByTheirDiscriminatorOnly) {
    auto entries = KinoaFeatureSettingsData::ParseEntries(nlohmann::json::parse(R"([
        {"$type":"shop_items","ShopId":"live_pack","UndoBooster":2,"SkipAdTickets":5,"ProductType":"Consumable"},
        {"$type":"banner","ShopId":"ignored"},
        {"ShopId":"untyped"}, 7])"));
    // Four elements go in and three entries come out, of which the first alone is a shop entry. A
    // ShopId does not make one, as the banner and the untyped element show.
    ASSERT_EQ(entries.size(), 3u);
    auto* shop = dynamic_cast<KinoaShopSettingsData*>(entries[0].get());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ShopId, "live_pack");
    EXPECT_EQ(dynamic_cast<KinoaShopSettingsData*>(entries[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<KinoaShopSettingsData*>(entries[2].get()), nullptr);
}

TEST_F(LiveOpsSettingsTest, AShopEntryBecomesARemoteShopItemWithRewardsInTheFixedOrder) {
    auto data = KinoaShopSettingsData::FromJson(nlohmann::json::parse(R"({"UndoBooster":2,"SkipAdTickets":5,"HammerBooster":0,
        "ShopId":"live_pack","Name":"Live Pack","Description":"{SkipAdTicket} tickets","ProductId":"p.live",
        "DiscountProductId":"p.live.d","ProductType":"nonconsumable","IconUrl":"https://cdn/icon.png"})"));
    auto item = data.CreateRemoteShopItem();
    // The JSON names the undo booster before the tickets, yet the tickets come first: the order is
    // set by the conversion and not by the text.
    EXPECT_EQ(item.ItemsReward, (std::vector<Design::Item>{{Design::ItemId::SkipAdTicket, 5}, {Design::ItemId::BoosterUndo, 2}}));
    EXPECT_FALSE(log.Contains("HammerBooster gave 0")) << "a count of 0 is no reward, and no error";
    // The entry says "nonconsumable" in lower case, which matches no type and leaves 0; the test
    // further down spells it "NonConsumable" and gets 1.
    EXPECT_EQ(item.ProductType, 0) << "the type is matched exactly";
    EXPECT_EQ(item.AndroidProductId, "p.live");
    EXPECT_EQ(item.ItemIconUrl, "https://cdn/icon.png");
    // No built-in item has this id, so the list holds just the entry's own discount product, under
    // the coupon id "default".
    ASSERT_EQ(item.DiscountProductIds.size(), 1u);
    EXPECT_EQ(item.DiscountProductIds[0].CouponId, "default");
    EXPECT_EQ(item.DiscountProductIds[0].AndroidProductId, "p.live.d");
    EXPECT_EQ(item.Price.Id, Design::PriceId::IAP);
}

TEST_F(LiveOpsSettingsTest, ShopRewardAmountsArePositiveWholeNumbersUpToTheRecordsBound) {
    auto data = KinoaShopSettingsData::FromJson(nlohmann::json::parse(
        R"({"SkipAdTickets":4294967297,"UndoBooster":-5,"HammerBooster":0,"RotateBooster":2.5,"RerollBooster":3})"));
    auto item = data.CreateRemoteShopItem();
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits. The expected 2147483647
    // shows that it is limited before it is narrowed.
    EXPECT_EQ(item.ItemsReward, (std::vector<Design::Item>{{Design::ItemId::SkipAdTicket, 2147483647},
                                                           {Design::ItemId::BoosterReroll, 3}}));
    // The two refused amounts are -5, which is negative, and 2.5, which is not whole. The
    // oversized amount is limited rather than refused, so it adds no line.
    EXPECT_EQ(log.Count("[RemoteNumbers] RewardAmount:"), 2u) << "one line per refused amount; a count of 0 is no reward";
}

TEST_F(LiveOpsSettingsTest, AnEntryThatReplacesABuiltInItemTakesItsIconAndCoupons) {
    // The conversion looks for a built-in item with the same id, so the design data has to be in
    // place before CreateRemoteShopItem is called.
    auto& design = Create("Design").AddComponent<Design::DesignData>();
    design.ShopItemData = std::make_unique<Design::ShopItemData>();
    Design::ShopItem builtIn;
    builtIn.Id = "hammer";
    builtIn.Icon = "icons/hammer.svg";
    builtIn.DiscountProductIds = {{"discount_40_percent", "", "p.hammer.d"}};
    design.ShopItemData->Items = {builtIn};
    KinoaShopSettingsData data;
    data.ShopId = "hammer";
    data.ProductType = "NonConsumable";
    data.DiscountProductId = "p.live.d";
    data.NoAdsPermanently = 1;
    auto item = data.CreateRemoteShopItem();
    EXPECT_EQ(item.Icon, "icons/hammer.svg");
    EXPECT_EQ(item.ProductType, 1);
    // The "default" entry plus one for the built-in coupon: 1 + 1 = 2. The coupon keeps its id but
    // now leads to p.live.d instead of p.hammer.d.
    ASSERT_EQ(item.DiscountProductIds.size(), 2u);
    EXPECT_EQ(item.DiscountProductIds[1].CouponId, "discount_40_percent");
    EXPECT_EQ(item.DiscountProductIds[1].AndroidProductId, "p.live.d");
}

class LiveOpsIgnoreListTest : public LiveOpsFixture {
protected:
    // Creates another object with a manager at each call, so a test calls this once and keeps the
    // reference.
    InGameEvents::InGameEventsManager& Manager() {
        return Create("Events").AddComponent<InGameEvents::InGameEventsManager>();
    }
};

TEST_F(LiveOpsIgnoreListTest, TheIgnoreListIsRebuiltFromEachFetch) {
    auto& manager = Manager();
    manager.ApplyRemoteConfig(R"(["m-1", "", "m-2"])");
    EXPECT_TRUE(manager.IsIgnored("m-1"));
    // Three texts went in and two ids stay, because a blank one is dropped.
    EXPECT_EQ(manager.IgnoredIds().size(), 2u);
    // An object is accepted as well as an array: its value m-3 becomes the id. m-1 is gone because
    // a fetch replaces the list instead of adding to it.
    manager.ApplyRemoteConfig(R"({"a":"m-3"})");
    EXPECT_FALSE(manager.IsIgnored("m-1"));
    EXPECT_TRUE(manager.IsIgnored("m-3"));
    manager.ApplyRemoteConfig("");
    EXPECT_TRUE(manager.IgnoredIds().empty());
    manager.ApplyRemoteConfig(R"(["m-4"])");
    // m-4 is put in first so that the empty list is a result: text that cannot be parsed clears
    // the ids rather than keeping the last good ones.
    manager.ApplyRemoteConfig("not json");
    EXPECT_TRUE(manager.IgnoredIds().empty());
    EXPECT_TRUE(log.Contains("[InGameEventsManager] ApplyRemoteConfig: "));
    // Text nested 100,000 deep once overflowed the stack at start-up.
    manager.ApplyRemoteConfig(R"(["m-5"])");
    // The outer pair makes 100,001 levels. The text has to be refused for its depth, with a log
    // line of its own, and like other unreadable text it leaves no ids behind.
    manager.ApplyRemoteConfig("[" + std::string(100000, '[') + std::string(100000, ']') + "]");
    EXPECT_TRUE(manager.IgnoredIds().empty());
    EXPECT_TRUE(log.Contains("[InGameEventsManager] ApplyRemoteConfig: the text nests deeper than"));
}

TEST_F(LiveOpsIgnoreListTest, TheManagerIsKeptAcrossSceneLoads) {
    auto& manager = Manager();
    driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/LevelMap");
    // The step lets the load take effect. A scene load normally takes the old scene's objects with
    // it, so the equal address shows that the manager was carried over and not built again.
    driver.Step();
    EXPECT_EQ(InGameEvents::InGameEventsManager::Instance(), &manager);
}

} // namespace
