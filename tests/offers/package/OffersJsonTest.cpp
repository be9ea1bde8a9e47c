/*
 * Checks the JSON reader behind the offers configuration: its error messages and positions, number
 * kinds, escapes, repeated names, size limits and typed getters. Parse throws an OffersJsonError
 * for text it refuses, while TryParseObject turns the same failures, and any root that is not an
 * object, into an empty result. The getters take the object by pointer and answer with the
 * caller's fallback when a value is absent or of an unsuitable kind.
 */
#include "offers/package/Configs/OffersJson.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

namespace {

using Pemrak::ExternalOffers::Configs::OffersJson;
using Pemrak::ExternalOffers::Configs::OffersJsonError;
using Pemrak::ExternalOffers::Configs::OffersJsonValue;
using Kind = OffersJsonValue::Kind;

// Gives the message of a refused text, or an empty string when the text parses. Exceptions of
// another type pass through and fail the test.
std::string FailureOf(const std::string& text) {
    try {
        OffersJson::Parse(text);
    } catch (const OffersJsonError& error) {
        return error.what();
    }
    return "";
}

TEST(OffersJsonTest, FormatErrorsNameWhatAndWhereInCodeUnits) {
    // The position is that of the offending character: in the escape case 7 is the q, not the
    // backslash at 6. A bad number is reported whole from its first character, so 1-2 starts at 5.
    // Errors caused by the text running out carry no position.
    const struct {
        std::string Text;
        std::string Message;
    } cases[] = {
        {"{\"a\":1} x", "Unexpected trailing content at position 8."},
        {"{\"a\":1-2}", "Invalid number '1-2' at position 5."},
        {"{\"a\":\"\\q\"}", "Invalid escape '\\q' at position 7."},
        {"", "Unexpected end of JSON."},
        {"[1,]", "Unexpected character ']' at position 3."},
        {"{\"a\":1,}", "Expected object key at position 7."},
        {"{\"a\" 1}", "Expected ':' at position 5."},
        {"[1 2]", "Expected ',' or ']' at position 3."},
        {"{\"a\":1 \"b\"}", "Expected ',' or '}' at position 7."},
        {"tru", "Invalid literal at position 0."},
        {"\"abc", "Unterminated string."},
        {"\"abc\\", "Unterminated escape sequence."},
        {"\"\\u12\"", "Incomplete \\u escape."},
        {"+1", "Unexpected character '+' at position 0."},
        // Positions count UTF-16 code units: "é" is one, the emoji two.
        {"[\"é\", \"😀\" x]", "Expected ',' or ']' at position 11."},
    };
    for (const auto& c : cases) EXPECT_EQ(FailureOf(c.Text), c.Message) << c.Text;
}

TEST(OffersJsonTest, IntegersStayIntegersUntilTheyLeaveSixtyFourBits) {
    // Leading zeros are accepted here, so 007 reads as 7. A fraction or an exponent makes a Float,
    // even for the whole number 1e3.
    const OffersJsonValue value = OffersJson::Parse(R"([007, -0, 9223372036854775807, 9223372036854775808, 2.5, 1e3, 1e999, -1e999, 1e-999])");
    const auto& items = *value.AsArray();
    EXPECT_EQ(items[0].GetKind(), Kind::Integer);
    EXPECT_EQ(items[0].AsInteger(), 7);
    EXPECT_EQ(items[2].AsInteger(), INT64_MAX);
    EXPECT_EQ(items[3].GetKind(), Kind::Float);
    // One above the largest 64-bit integer is 2 to the power 63, which a double holds exactly.
    EXPECT_DOUBLE_EQ(items[3].AsFloat(), 9223372036854775808.0);
    EXPECT_EQ(items[4].GetKind(), Kind::Float);
    EXPECT_EQ(items[5].GetKind(), Kind::Float);
    // Exponents out of range are not errors: they become an infinity with the sign of the number,
    // or zero when too small.
    EXPECT_TRUE(std::isinf(items[6].AsFloat()) && items[6].AsFloat() > 0);
    EXPECT_TRUE(std::isinf(items[7].AsFloat()) && items[7].AsFloat() < 0);
    EXPECT_EQ(items[8].AsFloat(), 0.0);
}

TEST(OffersJsonTest, EscapesMakeUtf16UnitsAndPairsJoin) {
    // The two escaped surrogates must come out as one four-byte character. Encoding each half
    // separately would give invalid UTF-8.
    EXPECT_EQ(OffersJson::Parse(R"("a\u00e9\ud83d\ude00\n\/")").AsString(), "a\xC3\xA9\xF0\x9F\x98\x80\n/");
    // Blanks within the four characters are tolerated.
    EXPECT_EQ(OffersJson::Parse(R"("\u 41 ")").AsString(), "A");
    // A lone surrogate cannot be held in UTF-8.
    EXPECT_EQ(OffersJson::Parse(R"("\ud800")").AsString(), "\xEF\xBF\xBD");
}

TEST(OffersJsonTest, ARepeatedNameKeepsItsPlaceAndTakesTheLastValue) {
    const auto object = OffersJson::TryParseObject(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(object);
    ASSERT_EQ(object->Size(), 2u);
    // The second "a" overwrites the value in the first place, so the order stays a, b and the size
    // 2.
    EXPECT_EQ(object->Members()[0].first, "a");
    EXPECT_EQ(OffersJson::GetInt(object.get(), "a", 0), 3);
}

TEST(OffersJsonTest, TryParseObjectRefusesEverythingButAnObject) {
    for (const char* text : {"[]", "null", "{} x", "{\"a\":1,}", "", "{"}) EXPECT_FALSE(OffersJson::TryParseObject(text)) << text;
    // An empty object still counts as a result, so callers can tell it from a refusal.
    EXPECT_TRUE(OffersJson::TryParseObject("{}"));
}

TEST(OffersJsonTest, TheGameReadersBoundsHoldHereToo) {
    // One level too many, with matching closing brackets, so depth is the only thing wrong with
    // the text. Exactly MaxDepth levels must still parse.
    std::string deep(OffersJson::MaxDepth() + 1, '[');
    deep += std::string(OffersJson::MaxDepth() + 1, ']');
    EXPECT_EQ(FailureOf(deep).rfind("Nesting deeper than", 0), 0u) << FailureOf(deep);
    std::string fits(OffersJson::MaxDepth(), '[');
    fits += std::string(OffersJson::MaxDepth(), ']');
    EXPECT_EQ(FailureOf(fits), "");
    // The two quotes put the text two bytes over the limit.
    const std::string huge = "\"" + std::string(OffersJson::MaxBytes(), 'x') + "\"";
    EXPECT_EQ(FailureOf(huge).rfind("JSON text longer than", 0), 0u);
}

TEST(OffersJsonTest, TypedGettersFallBackForOtherKindsAndNull) {
    const auto o = OffersJson::TryParseObject(
        R"({"big":4294967297,"f":-2.9,"s":"true","n":null,"b":false,"inf":1e999,"i":3})");
    ASSERT_TRUE(o);
    // 4294967297 is 2 to the power 32 plus 1, so the low half is 1. An integer that is too large
    // wraps like this, whereas the infinite float below is held at the largest int.
    EXPECT_EQ(OffersJson::GetInt(o.get(), "big", 0), 1) << "the low 32 bits";
    EXPECT_EQ(OffersJson::GetLong(o.get(), "big", 0), 4294967297);
    EXPECT_EQ(OffersJson::GetInt(o.get(), "f", 0), -2);
    EXPECT_EQ(OffersJson::GetInt(o.get(), "inf", 0), INT32_MAX);
    // The fallback is true here and for "b" below, so the false read from "b" can only come from
    // the stored value.
    EXPECT_TRUE(OffersJson::GetBool(o.get(), "s", true)) << "a string is not a boolean";
    EXPECT_FALSE(OffersJson::GetBool(o.get(), "b", true));
    EXPECT_EQ(OffersJson::GetInt(o.get(), "n", 9), 9);
    EXPECT_EQ(OffersJson::GetString(o.get(), "i"), std::nullopt) << "numbers are not text";
    EXPECT_FLOAT_EQ(OffersJson::GetFloat(o.get(), "i", 0), 3.f);
    EXPECT_EQ(OffersJson::GetInt(nullptr, "i", 5), 5);
}

} // namespace
