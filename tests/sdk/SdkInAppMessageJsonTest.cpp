/*
 * Checks how in-app messages are read from JSON and written back. One message with many members
 * filled in is read, inspected and sent through a round trip; small broken ones must each be
 * refused with a telling reason. A whole document is treated more gently: a bad message is dropped
 * with an error and the rest are kept. Nesting depth and the number of messages are bounded as
 * well.
 */
#include "sdk/liveops/InAppMessageJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sdk::InAppMessageJson;

// Besides ordinary values, this holds cases the reader must tolerate: a click type it does not
// know, a text without content, and custom fields that mix a string with a number.
const char* const Full = R"({
  "Uuid": "u-1", "MessageId": "m-1", "Name": "Spring", "Order": 3,
  "Data": {"Type": "CustomTemplate", "TemplateKey": "OffersPopup",
    "Buttons": [{"Id": "cta_btn", "Label": "BUY", "Click": {"Type": "Billing"},
                 "Packages": {"AndroidPackageID": "p.one", "AndroidDiscountPackageID": "p.one.d"},
                 "Resources": [{"ResourceKey": "Coin", "Amount": 5}, {"ResourceKey": "BoostersPack", "Amount": 2, "Body": "{}"}],
                 "CustomFields": {"position": "[1, 2]", "store_product_type": 1}},
                {"Id": "close_btn", "Click": {"Type": "Teleport"}}],
    "Images": [{"Id": "popup_img", "Picture": {"ContentType": "WebUrl", "Content": "https://x.example/a.png"}}],
    "Texts": [{"Id": "upper_txt", "Content": "Hi"}, {"Id": "empty_txt"}]},
  "Capping": {"EligibilityLimit": {"Actual": 2, "Total": 3}},
  "ProgressionScore": {"Current": 2.5, "Total": 10},
  "Extra": [{"Name": "show_rewards", "Value": "1"}],
  "CountdownTimer": {"EndTimestamp": 1893456000, "IsVisible": false},
  "LobbyIcon": {"Text": "Sale", "Picture": {"ContentType": "Base64", "Content": "AAAA"}},
  "Command": {"Type": "ScoreChanged"}
})";

TEST(SdkInAppMessageJsonTest, AFullMessageReadsEveryMemberAndWritesBackTheSame) {
    std::string error;
    auto message = InAppMessageJson::Read(nlohmann::json::parse(Full), error);
    // Fatal, because the lines below dereference the message; the reader's own reason is printed
    // on failure.
    ASSERT_TRUE(message) << error;
    EXPECT_EQ(message->Uuid, "u-1");
    EXPECT_EQ(message->Order, 3);
    ASSERT_TRUE(message->CustomTemplate);
    const auto& buttons = message->CustomTemplate->Buttons;
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].Id, "cta_btn") << "the service's order is kept";
    EXPECT_EQ(buttons[0].Packages->AndroidDiscountPackageID, "p.one.d");
    EXPECT_EQ(buttons[0].Resources[1].Amount, 2);
    EXPECT_EQ(sdk::CustomFieldText(buttons[0].CustomFields, "store_product_type"), "1") << "a number's text form";
    // An unknown click type is kept as Unknown and the message survives. An unknown picture
    // ContentType is stricter and refuses the whole message, as the "Ftp" case in the next test
    // shows.
    EXPECT_EQ(buttons[1].Click->Type, sdk::InAppClickConfig::Kind::Unknown);
    // A text with no Content reads as absent, which stays distinct from a text that is present but
    // empty.
    EXPECT_FALSE(message->CustomTemplate->Texts[1].Content);
    EXPECT_EQ(message->Capping->EligibilityLimit->Actual, 2);
    EXPECT_DOUBLE_EQ(message->ProgressionScore->Current, 2.5);
    EXPECT_FALSE(message->CountdownTimer->IsVisible);
    EXPECT_EQ(message->LobbyIcon->Picture->Type, sdk::InAppPicture::ContentType::Base64);
    EXPECT_TRUE(message->Command->IsScoreChanged());

    auto again = InAppMessageJson::Read(InAppMessageJson::Write(*message), error);
    ASSERT_TRUE(again) << error;
    // Compares the written forms, so the message types need no equality of their own. Reading what
    // was written and writing it again must change nothing.
    EXPECT_EQ(InAppMessageJson::Write(*again), InAppMessageJson::Write(*message));
}

TEST(SdkInAppMessageJsonTest, AMemberOfTheWrongKindRefusesTheMessageWithTheReason) {
    struct Case {
        const char* json;
        // A fragment to look for in the error, not the full message, so the wording around it can
        // change.
        const char* reason;
    };
    // Values are not converted to fit: a quoted "1" is not a number, 1 is not true, and 1.5 is not
    // rounded. 3000000000 is a whole number but lies above 2147483647, the largest signed 32-bit
    // value.
    const Case cases[] = {
        {R"({"MessageId": "m"})", "no Uuid"},
        {R"({"Uuid": "u", "MessageId": "m", "Order": "1"})", "message.Order"},
        {R"({"Uuid": "u", "MessageId": "m", "Order": 3000000000})", "out of range"},
        {R"({"Uuid": "u", "MessageId": "m", "Data": {"Buttons": {"a": 1}}})", "not a list"},
        {R"({"Uuid": "u", "MessageId": "m", "Data": {"Buttons": [{"Resources": [{"Amount": 1.5}]}]}})", "whole number"},
        {R"({"Uuid": "u", "MessageId": "m", "Capping": {"EligibilityLimit": {"Actual": 1e300}}})", "whole number"},
        {R"({"Uuid": "u", "MessageId": "m", "CountdownTimer": {"IsVisible": 1}})", "true or false"},
        {R"({"Uuid": "u", "MessageId": "m", "Data": {"Images": [{"Picture": {"ContentType": "Ftp"}}]}})", "ContentType"},
        {R"(["not", "an", "object"])", "not an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Every sample is well-formed JSON, so the parser accepts it and the refusal comes from
        // the message reader.
        EXPECT_FALSE(InAppMessageJson::Read(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    }
}

TEST(SdkInAppMessageJsonTest, ADocumentKeepsTheMessagesItCanReadAndBoundsWhatItReads) {
    std::vector<std::string> errors;
    auto messages = InAppMessageJson::ReadDocument(
        R"({"Messages": [{"Uuid": "a", "MessageId": "m"}, {"Uuid": 1}, {"Uuid": "b", "MessageId": "m"}]})", errors);
    // The middle entry has a number as its Uuid and is dropped with one error. The entries around
    // it move together, which puts "b" at index 1.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].Uuid, "b");
    EXPECT_EQ(errors.size(), 1u);

    errors.clear();
    // The 200 brackets are balanced, so depth is what gets this text refused, and the reason has
    // to say so.
    EXPECT_TRUE(InAppMessageJson::ReadDocument(std::string(200, '[') + std::string(200, ']'), errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("deeper"), std::string::npos) << errors[0];

    std::string many = "[";
    // Writes five valid messages more than the limit, each with its own Uuid, with a comma before
    // all but the first. The surplus of five is reported as one error, not five.
    for (size_t i = 0; i < InAppMessageJson::MaxMessages + 5; ++i)
        many += (i ? "," : "") + std::string(R"({"Uuid": "u)") + std::to_string(i) + R"(", "MessageId": "m"})";
    many += "]";
    errors.clear();
    EXPECT_EQ(InAppMessageJson::ReadDocument(many, errors).size(), InAppMessageJson::MaxMessages);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
