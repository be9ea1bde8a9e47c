/*
 * Checks that JSON is read only within size and depth limits, and that a refusal comes back as a
 * false result with a reason in Error, both for plain text and for text held inside another
 * document.
 */
#include "engine/core/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds balanced arrays, so depth is the only thing wrong with them: Nested(2) is "[[]]".
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJsonTest, ReadsWellFormedTextWithinTheLimits) {
    engine::JsonRead read = engine::ReadBoundedJson(R"({"a":[1,2,{"b":"[[["}]})");
    ASSERT_TRUE(read) << read.Error;
    EXPECT_EQ((*read.Value)["a"][2]["b"], "[[[");
    EXPECT_TRUE(read.Error.empty());
}

TEST(BoundedJsonTest, RefusesDeepSizeableAndMalformedTextWithAReason) {
    struct Case {
        std::string Text;
        engine::JsonLimits Limits;
        const char* Reason;
    };
    // Empty braces take the default limits. Depth 33 is the first one refused, as 32 passes below;
    // the padded text is 2001 characters against a limit of 1000.
    const Case cases[] = {
        {Nested(100000), {}, "deeper than 32"},
        {Nested(33), {}, "deeper than 32"},
        {std::string(2000, ' ') + "1", {1000, 32}, "over the limit of 1000"},
        {"{\"a\":", {}, "parse error"},
        {"", {}, "parse error"},
    };
    for (const Case& c : cases) {
        engine::JsonRead read = engine::ReadBoundedJson(c.Text, c.Limits);
        EXPECT_FALSE(read) << c.Reason;
        EXPECT_NE(read.Error.find(c.Reason), std::string::npos) << read.Error;
    }
    EXPECT_TRUE(engine::ReadBoundedJson(Nested(32)));
}

TEST(BoundedJsonTest, JsonHeldAsTextInsideAnotherDocumentIsBoundedToo) {
    const nlohmann::json outer = {{"ActiveEventPopups", Nested(100000)}, {"Count", 3}};
    EXPECT_FALSE(engine::ReadEmbeddedJson(outer["ActiveEventPopups"]));
    // A number is not text to parse, so the error names the type that was found.
    engine::JsonRead notText = engine::ReadEmbeddedJson(outer["Count"]);
    EXPECT_FALSE(notText);
    EXPECT_NE(notText.Error.find("found number"), std::string::npos) << notText.Error;
}

} // namespace
