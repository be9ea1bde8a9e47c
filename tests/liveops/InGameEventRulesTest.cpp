/*
 * Checks the rules that turn a service message into what the game shows and grants: item rewards,
 * remaining uses, popup data for each template, product readiness, and the parsing of positions,
 * colours and picture links. The tests call the static helpers directly on messages built by hand
 * and deliver nothing to the events manager, so a failure points at a rule and not at the queue.
 * Messages start from Template, which sets ids, order and template key, and each test adds the
 * parts its rule reads. The fixture still matters, because spent uses come from the player's
 * record, products from the fake store and warnings from the captured log.
 */
#include "liveops/EventsFixture.h"

#include "liveops/DUIOffersPopupData.h"
#include "liveops/DUIOneCtaTemplateData.h"
#include "liveops/DUIProgressionEventData.h"
#include "liveops/InGameEventUtils.h"
#include "liveops/MessageContent.h"

#include <limits>

namespace {

using Design::Item;
using Design::ItemId;
using InGameEvents::InGameEventUtils;
using liveops_tests::EventsFixture;

class InGameEventRulesTest : public EventsFixture {
protected:
    // The fixed ids and the order are compared again in the popup data test, so a change here must
    // be made there too. The template starts without texts or buttons.
    static sdk::InAppMessage Template(const std::string& key) {
        sdk::InAppMessage message;
        message.Uuid = "u-1";
        message.MessageId = "m-1";
        message.Name = "Spring";
        message.Order = 4;
        message.CustomTemplate = sdk::InAppCustomTemplateData{key, {}, {}, {}};
        return message;
    }
    static sdk::InAppCustomButton Button(const std::string& id, sdk::InAppClickConfig::Kind kind,
                                         std::vector<sdk::Resource> resources = {}) {
        sdk::InAppCustomButton button;
        button.Id = id;
        button.Click = sdk::InAppClickConfig{kind, ""};
        button.Resources = std::move(resources);
        return button;
    }
};

TEST_F(InGameEventRulesTest, ResourcesBecomeItemsOnlyWithAKnownKeyAndAPositiveBoundedAmount) {
    // Amounts arrive as 64-bit numbers while an item holds 32 bits, so this is the highest amount
    // a reward can reach.
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        sdk::Resource resource;
        std::vector<Item> items;
    };
    // A pack grants its own amount times each count in its body: 3 packs with 2 BoosterBreak and a
    // quoted "1" BoosterUndo give 6 and 3. Bad entries are skipped one by one, so Heart survives
    // beside an unknown name and the fraction 2.5. In the saturating case the plain product would
    // overflow even 64 bits, so the bound has to hold before or during the multiplication. A body
    // that is broken or nested 100 levels deep yields nothing.
    const Case cases[] = {
        {"an item name", {"Coin", 40, ""}, {{ItemId::Coin, 40}}},
        {"an item number", {"1", 3, ""}, {{ItemId::SkipAdTicket, 3}}},
        {"the wrong case is not an item", {"coin", 40, ""}, {}},
        {"an undefined number", {"99", 1, ""}, {}},
        {"a negative amount takes nothing away", {"Coin", -5, ""}, {}},
        {"a zero amount", {"Coin", 0, ""}, {}},
        {"an amount above the record's bound is capped", {"Coin", Max + 10, ""}, {{ItemId::Coin, int32_t(Max)}}},
        {"a pack multiplies its counts", {"BoostersPack", 3, R"({"BoosterBreak": 2, "BoosterUndo": "1"})"},
         {{ItemId::BoosterBreak, 6}, {ItemId::BoosterUndo, 3}}},
        {"a pack skips unknown names and bad counts", {"BoostersPack", 1, R"({"Hammer": 2, "Coin": 2.5, "Heart": 1})"},
         {{ItemId::Heart, 1}}},
        {"a pack's negative count gives nothing", {"BoostersPack", 2, R"({"Coin": -4})"}, {}},
        {"a pack's product past 64 bits saturates to the bound", {"BoostersPack", std::numeric_limits<int64_t>::max(),
                                                                 R"({"Coin": 2147483647})"}, {{ItemId::Coin, int32_t(Max)}}},
        {"a pack whose body is no JSON", {"BoostersPack", 1, "{Coin: 1"}, {}},
        {"a pack nested too deep", {"BoostersPack", 1, std::string(100, '[') + std::string(100, ']')}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(InGameEventUtils::GetItemRewards(c.resource), c.items) << c.name;
    // Item names are case sensitive, and a rejected name leaves one warning that quotes the key.
    // The log covers the whole loop, so another case with the key "coin" would change this count.
    EXPECT_EQ(log.Count("Resource key <<coin>> is not supported"), 1u);
}

TEST_F(InGameEventRulesTest, AButtonGrantsItsOwnResourcesAndTheMessageListsEveryButtonsInOrder) {
    using K = sdk::InAppClickConfig::Kind;
    // The second button only closes the popup but carries a resource as well, which shows whether
    // the full list depends on the kind of click.
    sdk::InAppMessage message = Template("OffersPopup");
    message.CustomTemplate->Buttons = {Button("cta_btn", K::CollectResource, {{"Coin", 10, ""}, {"Heart", 1, ""}}),
                                       Button("close_btn", K::Close, {{"SkipAdTicket", 2, ""}})};
    EXPECT_EQ(InGameEventUtils::GetItemRewards(message, "cta_btn"), (std::vector<Item>{{ItemId::Coin, 10}, {ItemId::Heart, 1}}));
    // An unknown button id gives an empty list and does not fall back to the message's other
    // buttons.
    EXPECT_TRUE(InGameEventUtils::GetItemRewards(message, "other").empty());
    // The order is that of the buttons, then of the resources within each, and the close button's
    // tickets are included.
    EXPECT_EQ(InGameEventUtils::GetAllItemRewards(message),
              (std::vector<Item>{{ItemId::Coin, 10}, {ItemId::Heart, 1}, {ItemId::SkipAdTicket, 2}}));
    // A message may come without a custom template, so the helper has to check for it before it
    // reads the buttons.
    message.CustomTemplate.reset();
    EXPECT_TRUE(InGameEventUtils::GetAllItemRewards(message).empty());
}

TEST_F(InGameEventRulesTest, EligibilityCountsTheUsesSpentHereAgainstTheServicesCount) {
    sdk::InAppMessage message = Template("OffersPopup");
    EXPECT_FALSE(InGameEventUtils::IsInAppMessageOutOfEligibility(message)) << "no capping";
    message.Capping = sdk::InAppMessageCapping{};
    EXPECT_FALSE(InGameEventUtils::IsInAppMessageOutOfEligibility(message)) << "capping without a limit";
    // Two uses are left according to the service, and none has been spent here yet, so the message
    // can still be used.
    message.Capping->EligibilityLimit = sdk::InAppEligibilityLimit{2, 5};
    EXPECT_FALSE(InGameEventUtils::IsInAppMessageOutOfEligibility(message));
    // The debt is kept under the message's uuid, not its message id. Two uses left minus a debt of
    // two is zero, which already counts as out.
    Record().KinoaInAppMessageDataCache.AddInboxMessageEligibilityDebt("u-1", 2);
    EXPECT_TRUE(InGameEventUtils::IsInAppMessageOutOfEligibility(message));
    // Taking the debt of 2 from the lowest 64-bit value would wrap round to a huge positive count
    // and make the message usable again.
    message.Capping->EligibilityLimit->Actual = std::numeric_limits<int64_t>::min();
    EXPECT_TRUE(InGameEventUtils::IsInAppMessageOutOfEligibility(message)) << "no overflow below zero";
}

TEST_F(InGameEventRulesTest, TheRewardsPopupIsForTheOneButtonTemplateOrWhenTheMessageAsks) {
    EXPECT_TRUE(InGameEventUtils::NeedShowRewardsDetail(Template("OneCtaTemplate")));
    sdk::InAppMessage offer = Template("OffersPopup");
    EXPECT_FALSE(InGameEventUtils::NeedShowRewardsDetail(offer));
    // Only the text "1" switches the popup on; "true" does not. The extra that reopens popups on
    // focus follows the same rule.
    offer.Extra = {{"show_rewards_detail", "true"}};
    EXPECT_FALSE(InGameEventUtils::NeedShowRewardsDetail(offer));
    offer.Extra = {{"show_rewards_detail", "1"}};
    EXPECT_TRUE(InGameEventUtils::NeedShowRewardsDetail(offer));
}

TEST_F(InGameEventRulesTest, EachTemplateBuildsItsOwnPopupDataAndOthersNone) {
    using K = sdk::InAppClickConfig::Kind;
    sdk::InAppMessage one = Template("OneCtaTemplate");
    // The text with a bg_color field is expected among the badges with its own background, the
    // plain one among the texts.
    one.CustomTemplate->Texts = {{"upper_txt", "Big <b>sale</b>", {}}, {"header_pnl_txt", "50%", {{"bg_color", "00FF00"}}}};
    // The false marks the countdown as hidden. The same timer is used for the progression message
    // below, where it has the opposite result.
    one.CountdownTimer = sdk::InAppCountdownTimer{2'000'000'000, false};
    auto oneData = std::dynamic_pointer_cast<DUIOneCtaTemplateData>(InGameEventUtils::CreateDynamicUIGroupData(one));
    ASSERT_TRUE(oneData);
    EXPECT_EQ(oneData->EventId, "u-1");
    EXPECT_EQ(oneData->InAppMessageId, "m-1");
    EXPECT_EQ(oneData->InAppOrder, 4);
    ASSERT_EQ(oneData->CustomTexts.count("upper_txt"), 1u);
    // Angle brackets are swapped for similar looking quotation marks and not cut out, so the words
    // and the tag names stay readable while the label finds no tag to apply.
    EXPECT_EQ(oneData->CustomTexts.at("upper_txt").Text(), "Big \u2039b\u203Asale\u2039/b\u203A") << "no markup reaches our labels";
    ASSERT_EQ(oneData->CustomBadges.count("header_pnl_txt"), 1u);
    EXPECT_TRUE(oneData->CustomBadges.at("header_pnl_txt").HasCustomBackgroundColor);
    EXPECT_FALSE(oneData->LimitedTime) << "a hidden countdown is not the offer popups'";
    EXPECT_TRUE(oneData->AnalyticsTrackingConfigs.Configs.empty());

    sdk::InAppMessage progression = Template("ProgressionEvent");
    progression.CustomTemplate->Texts = {{"title", "Collect", {}}, {"subtitle", "ten gems", {}}, {"other", "x", {}}};
    // The score lies a little above its goal: 10.7 of 10 has to appear as 10 of 10, where rounding
    // to the nearest number would show 11.
    progression.ProgressionScore = sdk::InAppProgressionScore{10.7, 10};
    progression.CountdownTimer = sdk::InAppCountdownTimer{2'000'000'000, false};
    // The tracking fields sit on the button, and the popup data files them under the button's id.
    sdk::InAppCustomButton tracked = Button("cta_btn", K::Close);
    tracked.CustomFields = {{"firebase_tracking_id", "go_tap"}, {"send_firebase_event_frequency", "Always"}};
    progression.CustomTemplate->Buttons = {tracked};
    auto progress = std::dynamic_pointer_cast<DUIProgressionEventData>(InGameEventUtils::CreateDynamicUIGroupData(progression));
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Title, "Collect");
    EXPECT_EQ(progress->SubTitle, "ten gems");
    EXPECT_EQ(progress->CurrentProgress, 10);
    EXPECT_EQ(progress->GoalProgress, 10);
    // State 1 goes with a reached goal; the score of 4 with a goal of zero further down gives
    // state 0.
    EXPECT_EQ(progress->EventState, 1);
    EXPECT_TRUE(progress->LimitedTime) << "the progression popup counts down even to a hidden timer";
    // The progression data leaves the button list empty although the message has a button; only
    // that button's tracking is carried over.
    EXPECT_TRUE(progress->CustomButtons.empty());
    ASSERT_EQ(progress->AnalyticsTrackingConfigs.Configs.count("cta_btn"), 1u);
    EXPECT_TRUE(progress->AnalyticsTrackingConfigs.Configs.at("cta_btn").Params.Empty());
    // A goal of zero means there is no goal. A bare comparison would call 4 of 0 reached, so the
    // zero has to be checked first.
    progression.ProgressionScore = sdk::InAppProgressionScore{4, 0};
    progress = std::dynamic_pointer_cast<DUIProgressionEventData>(InGameEventUtils::CreateDynamicUIGroupData(progression));
    EXPECT_EQ(progress->GoalProgress, 0);
    EXPECT_EQ(progress->EventState, 0);

    // An unsupported template gives null and one warning, so callers must be ready for an event
    // without popup data.
    EXPECT_EQ(InGameEventUtils::CreateDynamicUIGroupData(Template("Wheel")), nullptr);
    EXPECT_EQ(log.Count("UI template <<Wheel>> is not supported"), 1u);
    sdk::InAppMessage plain = Template("");
    // With no template at all there is no key to look up, and the answer is null as well.
    plain.CustomTemplate.reset();
    EXPECT_EQ(InGameEventUtils::CreateDynamicUIGroupData(plain), nullptr);
}

TEST_F(InGameEventRulesTest, AnOfferThatSellsIsReadyOnlyOnceItsProductsAreRegisteredEachOnce) {
    using K = sdk::InAppClickConfig::Kind;
    // Building the popup data is what requests the products, so the store manager has to be
    // running before that.
    StartStoreManager();
    sdk::InAppMessage offer = Template("OffersPopup");
    sdk::InAppCustomButton buy = Button("cta_btn", K::Billing);
    buy.Packages = sdk::InAppPackages{"event.pack", "event.pack.d", "", ""};
    sdk::InAppCustomButton again = Button("more_btn", K::Billing);
    // The second button sells the first one's product again. The two buttons name three products
    // in all, of which two are different.
    again.Packages = sdk::InAppPackages{"event.pack", "", "", ""};
    offer.CustomTemplate->Buttons = {buy, again};
    // The late answer holds the request open, which makes the time between asking for the products
    // and having them visible to the test.
    store->Script.Next("FetchAdditionalProducts", sdk::FakeScript::Answer::LateSuccess());
    auto data = std::dynamic_pointer_cast<DUIOffersPopupData>(InGameEventUtils::CreateDynamicUIGroupData(offer));
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->AllDataIsReady());
    ASSERT_EQ(store->Calls.Count("FetchAdditionalProducts"), 1u);
    // Duplicates are removed across buttons before the request, so the store is asked once for
    // both ids.
    EXPECT_EQ(store->Calls.Last("FetchAdditionalProducts").Args["products"].size(), 2u) << "event.pack once, and its discount";
    store->Script.DeliverLate();
    EXPECT_TRUE(data->AllDataIsReady());

    // Without a Billing button there is nothing to wait for, so the data is ready as soon as it is
    // built.
    offer.CustomTemplate->Buttons = {Button("cta_btn", K::CollectResource)};
    EXPECT_TRUE(InGameEventUtils::CreateDynamicUIGroupData(offer)->AllDataIsReady()) << "nothing to sell";
}

TEST_F(InGameEventRulesTest, PositionsColoursAndPicturesAcceptOnlyWhatTheyShould) {
    struct PositionCase {
        const char* text;
        bool ok;
        engine::Vector2 at;
    };
    // A position is an array of exactly two numbers, which may be quoted. 1e300 is a valid double
    // but does not fit the float of a Vector2, so it is refused and does not become infinite.
    const PositionCase positions[] = {
        {"[120, -40]", true, {120, -40}}, {"[\"1.5\", 2]", true, {1.5f, 2}}, {"[1, 2, 3]", false, {}},
        {"word", false, {}},              {"[1e300, 0]", false, {}},         {"", false, {}},
    };
    for (const auto& c : positions) {
        engine::Vector2 at{9, 9};
        EXPECT_EQ(InGameEventUtils::TryParsePosition(c.text, at), c.ok) << c.text;
        // The vector is compared only on success; what a failed parse leaves in it is not fixed
        // here.
        if (c.ok) EXPECT_TRUE(at.x == c.at.x && at.y == c.at.y) << c.text;
    }
    struct ColourCase {
        const char* text;
        bool ok;
    };
    // The leading # is optional, and three, four, six and eight hex digits are accepted. Colour
    // names and letters outside the hex range are not.
    const ColourCase colours[] = {{"FF0000", true}, {"#FF0000", true}, {"#f00", true}, {"#FF000080", true},
                                  {"red", false},   {"#GG0000", false}, {"#FF00", true}, {"", false}};
    for (const auto& c : colours) {
        engine::Color colour;
        EXPECT_EQ(InGameEventUtils::TryParseColor(c.text, colour), c.ok) << c.text;
    }
    engine::Color red;
    ASSERT_TRUE(InGameEventUtils::TryParseColor("FF0000", red));
    // Six digits carry no alpha, so the colour has to come out fully opaque.
    EXPECT_EQ(red, engine::Color(1, 0, 0, 1));

    struct UrlCase {
        const char* url;
        bool kept;
    };
    // Pictures load over https; plain http is kept only for the loopback host, and other schemes
    // are dropped. A refused link becomes an empty string, not an error.
    const UrlCase urls[] = {{"https://cdn.example.com/a.png", true}, {"http://cdn.example.com/a.png", false},
                            {"http://127.0.0.1:8080/a.png", true},   {"file:///etc/passwd", false},
                            {"javascript:alert(1)", false}};
    for (const auto& c : urls) EXPECT_EQ(!InGameEvents::MessageContent::PictureUrl(c.url, "test").empty(), c.kept) << c.url;
    // A link over 5000 characters long is refused although its scheme is accepted.
    EXPECT_TRUE(InGameEvents::MessageContent::PictureUrl("https://x.example/" + std::string(5000, 'a'), "test").empty());
}

TEST_F(InGameEventRulesTest, TheHomeButtonTakesTheLobbyIconAndTheLobbyButtonsTracking) {
    using K = sdk::InAppClickConfig::Kind;
    sdk::InAppMessage message = Template("OffersPopup");
    // The tracking is taken from the button with this id; the offer's own cta_btn plays no part in
    // it.
    sdk::InAppCustomButton lobby = Button("lobby_btn", K::Close);
    lobby.CustomFields = {{"firebase_tracking_id", "lobby_tap"}, {"send_firebase_event_frequency", "OnlyOne"}};
    message.CustomTemplate->Buttons = {lobby};
    // The icon comes as Base64 content, which is no link, so the image url must stay empty and not
    // receive the raw data. The label goes through the same bracket replacement as the popup
    // texts, so the size tag cannot blow up the home button.
    message.LobbyIcon = sdk::InAppLobbyIcon{sdk::InAppPicture{sdk::InAppPicture::ContentType::Base64, "AAAA"}, "<size=300%>Sale"};
    auto button = InGameEventUtils::CreateEventMenuButtonVisualData(message);
    EXPECT_EQ(button.ButtonImageUrl, "") << "a picture of another content type";
    EXPECT_EQ(button.ButtonText, "\u2039size=300%\u203ASale");
    EXPECT_EQ(button.FirebaseTrackingId, "lobby_tap");
    EXPECT_EQ(button.FirebaseTrackingFrequency, "OnlyOne");
}

} // namespace
