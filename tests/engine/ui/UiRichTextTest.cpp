/*
 * Checks the rich text parser, its colour and upper-case helpers, and the number formatter.
 * Describe flattens parsed spans into one string, so a table row can pair markup with the exact
 * pieces, styles and merging it must give. A null expectation means that Parse must refuse the
 * text; ParseOrPlain is checked separately for keeping the tags of refused text.
 */
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using namespace engine;

// Spans as "style:'text'" pieces joined by " | ": b, i, s, a colour as hex,
// a size as NNN% or NNu, "br" and "sprite N" / "sprite 'name'".
std::string Describe(const std::vector<TextSpan>& spans) {
    std::string out;
    for (const TextSpan& span : spans) {
        if (!out.empty()) out += " | ";
        if (span.Type == TextSpan::Kind::LineBreak) {
            out += "br";
            continue;
        }
        std::string style;
        // Style parts follow the order of the checks below, not that of the tags, so a strike
        // inside a colour still reads as s,#FF3838FF.
        auto add = [&](const std::string& s) { style += (style.empty() ? "" : ",") + s; };
        if (span.Bold) add("b");
        if (span.Italic) add("i");
        if (span.Strikethrough) add("s");
        if (span.Tint) {
            char hex[16];
            // Rounding undoes the division by 255: a channel stored as 128 / 255 prints as 80,
            // where truncation could drop it to 7F.
            auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(span.Tint->r), byte(span.Tint->g), byte(span.Tint->b),
                          byte(span.Tint->a));
            add(hex);
        }
        // A size in units wins over a scale. A scale of exactly 1 prints nothing, which is why the
        // 100% size tag leaves no trace in its expected text.
        if (span.SizeUnits > 0) add(std::to_string(static_cast<int>(span.SizeUnits)) + "u");
        else if (span.SizeScale != 1) add(std::to_string(static_cast<int>(std::lround(span.SizeScale * 100))) + "%");
        if (span.Type == TextSpan::Kind::Sprite) {
            out += (style.empty() ? "" : style + ":") +
                   (span.SpriteName.empty() ? "sprite " + std::to_string(span.SpriteIndex) : "sprite '" + span.SpriteName + "'");
            continue;
        }
        out += (style.empty() ? "" : style + ":") + "'" + span.Content + "'";
    }
    return out;
}

struct ParseCase {
    const char* Text;
    const char* Spans; // nullptr: malformed
};

// gtest finds this by argument-dependent lookup; without it a failing case would be shown as the
// raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class UiRichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UiRichTextParse, GivesStyledSpansOrRefusesMalformedMarkup) {
    auto spans = RichText::Parse(GetParam().Text);
    // Null is not the same as an empty string, which stands for a successful parse with no spans.
    if (!GetParam().Spans) {
        // The message is built only when the check fails, which is when spans holds a value to
        // describe.
        EXPECT_FALSE(spans.has_value()) << Describe(*spans);
        return;
    }
    ASSERT_TRUE(spans.has_value());
    EXPECT_EQ(Describe(*spans), GetParam().Spans);
}

// Neighbouring text of equal style must come back as one span. In the doubly nested bold row the
// inner closing tag ends only the inner level, so a, b and c stay bold and merge into 'abc'.
INSTANTIATE_TEST_SUITE_P(
    UiRichText, UiRichTextParse,
    ::testing::Values(
        ParseCase{"Plain words", "'Plain words'"},
        ParseCase{"", ""},
        ParseCase{"<b>Bold</b> and <i>slanted</i>", "b:'Bold' | ' and ' | i:'slanted'"},
        ParseCase{"<B>Upper tags</B>", "b:'Upper tags'"},
        ParseCase{"<color=#417DD2>12</color> Power Ups", "#417DD2FF:'12' | ' Power Ups'"},
        ParseCase{"<color=#FF000080>half</color>", "#FF000080:'half'"},
        ParseCase{"<color=\"#00A349\">q</color>", "#00A349FF:'q'"},
        ParseCase{"<color=red>r</color>", "#FF0000FF:'r'"},
        ParseCase{"x<size=135%>3</size>", "'x' | 135%:'3'"},
        ParseCase{"<size=130.5%>a</size>", "131%:'a'"},
        ParseCase{"<size=48>a</size>", "48u:'a'"},
        // The shop's bonus text: the old amount struck through, the new one bold and larger.
        ParseCase{"<color=#FF3838><s>(3)</s></color> <b><size=100%><color=#00A349>4</color></size></b>",
                  "s,#FF3838FF:'(3)' | ' ' | b,#00A349FF:'4'"},
        ParseCase{"<b>a<b>b</b>c</b>d", "b:'abc' | 'd'"},
        ParseCase{"<color=#FF0000>r<color=#0000FF>b</color>r</color>", "#FF0000FF:'r' | #0000FFFF:'b' | #FF0000FF:'r'"},
        ParseCase{"one<br>two<br/>three", "'one' | br | 'two' | br | 'three'"},
        ParseCase{"one\ntwo", "'one' | br | 'two'"},
        ParseCase{"<sprite=1><sprite=2>", "sprite 1 | sprite 2"},
        ParseCase{"x<sprite name=\"coin\">", "'x' | sprite 'coin'"},
        ParseCase{"<b><sprite index=4></b>", "b:sprite 4"},
        // Things that only look like tags are text.
        ParseCase{"I <3 puzzles", "'I <3 puzzles'"},
        ParseCase{"a < b > c", "'a < b > c'"},
        ParseCase{"<name> joined", "'<name> joined'"},
        ParseCase{"<bold>x</bold>", "'<bold>x</bold>'"},
        ParseCase{"5 <b", "'5 <b'"},
        // Malformed: the caller shows the text as written.
        ParseCase{"<b>never closed", nullptr},
        ParseCase{"closed</b> never opened", nullptr},
        ParseCase{"<color=#12345>x</color>", nullptr},
        ParseCase{"<color=#GGHHII>x</color>", nullptr},
        ParseCase{"<color>x</color>", nullptr},
        ParseCase{"<color=nosuch>x</color>", nullptr},
        ParseCase{"<size=abc%>x</size>", nullptr},
        ParseCase{"<size=-5%>x</size>", nullptr},
        ParseCase{"<sprite=x>", nullptr},
        ParseCase{"<sprite>", nullptr},
        ParseCase{"<b=1>x</b>", nullptr},
        ParseCase{"<color=#FF0000>x</size>", nullptr}));

TEST(UiRichText, MalformedTextIsShownAsWritten) {
    // The closing tag doesn't match the open one, so both stay in the text, yet the newline still
    // becomes a line break.
    auto spans = RichText::ParseOrPlain("<b>oops</i>\nnext");
    EXPECT_EQ(Describe(spans), "'<b>oops</i>' | br | 'next'");
}

TEST(UiRichText, UpperCaseLeavesStylesAndNonLettersAlone) {
    // é takes two bytes in UTF-8 and must change as one character. ÿ stays, its capital lying
    // outside Latin-1, and ÷ must not turn into × although it sits among the small letters there.
    auto spans = RichText::ParseOrPlain("<color=#FF0000>level</color> 12 école ÿ ÷");
    RichText::ToUpper(spans);
    EXPECT_EQ(Describe(spans), "#FF0000FF:'LEVEL' | ' 12 ÉCOLE ÿ ÷'");
}

TEST(UiRichText, ColoursInEveryForm) {
    struct Case {
        const char* Text;
        Color Expected;
    };
    // Short forms double each digit: the last one of #0F08 gives 0x88, or 136 / 255. Without alpha
    // digits a colour is opaque.
    for (Case c : {Case{"#FFF", {1, 1, 1, 1}}, Case{"#0F08", {0, 1, 0, 0x88 / 255.f}}, Case{"#336699", {0.2f, 0.4f, 0.6f, 1}},
                   Case{"#33669900", {0.2f, 0.4f, 0.6f, 0}}, Case{"white", {1, 1, 1, 1}}, Case{"BLUE", {0, 0, 1, 1}}}) {
        auto color = RichText::ParseColor(c.Text);
        ASSERT_TRUE(color.has_value()) << c.Text;
        EXPECT_NEAR(color->r, c.Expected.r, 1e-3) << c.Text;
        EXPECT_NEAR(color->g, c.Expected.g, 1e-3) << c.Text;
        EXPECT_NEAR(color->b, c.Expected.b, 1e-3) << c.Text;
        EXPECT_NEAR(color->a, c.Expected.a, 1e-3) << c.Text;
    }
    // Hex needs its hash, and the wrong digit counts tried here are refused, not padded.
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "FF0000", "#FF00ZZ"})
        EXPECT_FALSE(RichText::ParseColor(bad).has_value()) << bad;
}

TEST(UiNumberFormat, N0GroupsThousands) {
    struct Case {
        int64_t Value;
        const char* Text;
    };
    // The lowest int64_t has no positive counterpart, so negating it before writing the digits
    // would overflow. The sign doesn't count towards a group: -999 gets no comma.
    for (Case c : {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"},
                   Case{1234567, "1,234,567"}, Case{-1000, "-1,000"}, Case{-999, "-999"},
                   Case{std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(NumberFormat::N0(c.Value), c.Text) << c.Value;
    EXPECT_EQ(NumberFormat::N0(int64_t{1234567}, '.'), "1.234.567");
    // Halves round away from zero, 1234.5 to 1,235 and -2.5 to -3, and a value that rounds to zero
    // loses its minus sign.
    EXPECT_EQ(NumberFormat::N0(1234.5), "1,235");
    EXPECT_EQ(NumberFormat::N0(-0.4), "0");
    EXPECT_EQ(NumberFormat::N0(-2.5), "-3");
}

} // namespace
