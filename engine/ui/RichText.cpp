/*
 * Turns label markup into a flat list of spans, each carrying its complete style, so a reader of
 * the list needs no knowledge of nesting. A single pass collects characters in a buffer and keeps
 * the open tags as counters and stacks. When a tag is about to change the style, the buffer is
 * first turned into a span with the style it was read under. The first malformed tag ends the pass
 * without a result, and ParseOrPlain then splits the raw text at its newlines instead.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Spaces outside the quotes are dropped, those inside are kept. Quotes must match: "red' stays as
// it is and then fails as a value.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The number must fill the whole text and be above zero and finite, so "12px", "0", "-5", "inf"
// and an empty text give nullopt. The test is written as !(value > 0) so that NaN, which compares
// false with everything, is refused too.
std::optional<float> ParseFloat(std::string_view s) {
    float value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || !(value > 0) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Zero is a valid index here, unlike in ParseFloat. A number too large for int sets the error and
// gives nullopt.
std::optional<int> ParseIndex(std::string_view s) {
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// NotATag leaves the characters as text, Applied means the tag has been consumed, and Malformed
// ends the whole parse.
enum class TagResult { NotATag, Applied, Malformed };

// Good for one Run: the spans are moved out at its end, and the open tags are members that must
// start empty.
class Parser {
public:
    std::optional<std::vector<TextSpan>> Run(std::string_view text) {
        for (size_t i = 0; i < text.size();) {
            char c = text[i];
            if (c == '\n') {
                Break();
                ++i;
                continue;
            }
            // Dropped so that "\r\n" makes one line break and leaves no stray character in the
            // text.
            if (c == '\r') {
                ++i;
                continue;
            }
            if (c == '<' && i + 1 < text.size() && (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/')) {
                // Looking for either bracket keeps a stray "<" from swallowing a later tag: in "<a
                // <b>x</b>" the search from the first "<" stops at the second, so the first is
                // text and <b> still works.
                size_t close = text.find_first_of("<>", i + 1);
                if (close != std::string_view::npos && text[close] == '>') {
                    TagResult result = Tag(text.substr(i + 1, close - i - 1));
                    if (result == TagResult::Malformed) return std::nullopt;
                    if (result == TagResult::Applied) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            // Just this one character becomes text when no tag was applied, and the scan goes on
            // right behind it. The rest of an unknown tag such as "<name>" follows character by
            // character.
            pending.push_back(c);
            ++i;
        }
        // A tag left open makes the text malformed. This is checked before the last Flush, as the
        // result is thrown away then.
        if (bold || italic || strike || !colors.empty() || !sizes.empty()) return std::nullopt;
        Flush();
        return std::move(spans);
    }

private:
    // One of the two is in use: a percentage sets Scale and leaves Units at 0, a size in units
    // sets Units and leaves Scale at 1.
    struct Size {
        float Scale;
        float Units;
    };

    // The innermost colour and size win and aren't combined with outer ones: <size=50%> inside
    // <size=200%> gives a scale of 0.5, not 1. Bold, italic and strikethrough are counted, so they
    // last until their outermost tag closes.
    TextSpan Styled() const {
        TextSpan span;
        if (!colors.empty()) span.Tint = colors.back();
        span.Bold = bold > 0;
        span.Italic = italic > 0;
        span.Strikethrough = strike > 0;
        if (!sizes.empty()) {
            span.SizeScale = sizes.back().Scale;
            span.SizeUnits = sizes.back().Units;
        }
        return span;
    }

    // Has to run before any change to the counters or stacks, because Styled reads them as they
    // are now; called later, it would give the buffered text the style of what follows.
    void Flush() {
        if (pending.empty()) return;
        TextSpan span = Styled();
        span.Content = std::move(pending);
        // A moved-from string has an unspecified value, so it is cleared before it collects again.
        pending.clear();
        // Joins text that a tag without effect has split: "a<b></b>b" becomes one span "ab".
        // Breaks and sprites are not joined, so two newlines in a row stay two spans.
        if (!spans.empty() && spans.back().Type == TextSpan::Kind::Text && spans.back().SameStyle(span))
            spans.back().Content += span.Content;
        else
            spans.push_back(std::move(span));
    }

    void Break() {
        Flush();
        TextSpan span = Styled();
        span.Type = TextSpan::Kind::LineBreak;
        spans.push_back(std::move(span));
    }

    // Gets what stands between the brackets, which is never empty: Run has seen a letter or a
    // slash after "<". The name is the leading run of letters, and what follows it is checked by
    // the rules of that tag.
    TagResult Tag(std::string_view tag) {
        bool closing = tag.front() == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        size_t nameLength = 0;
        while (nameLength < body.size() && std::isalpha(static_cast<unsigned char>(body[nameLength]))) ++nameLength;
        std::string name = Lower(body.substr(0, nameLength));
        std::string_view rest = body.substr(nameLength);
        static constexpr const char* Known[] = {"b", "i", "s", "color", "size", "br", "sprite"};
        // Unknown names leave before the checks on values, so "</>" or "<name=5>" can't make the
        // text malformed.
        if (std::none_of(std::begin(Known), std::end(Known), [&](const char* k) { return name == k; })) return TagResult::NotATag;

        if (closing) {
            if (!Trim(rest).empty()) return TagResult::Malformed;
            return Close(name) ? TagResult::Applied : TagResult::Malformed;
        }
        if (name == "b" || name == "i" || name == "s") {
            if (!Trim(rest).empty()) return TagResult::Malformed;
            Flush();
            ++(name == "b" ? bold : name == "i" ? italic : strike);
            return TagResult::Applied;
        }
        if (name == "br") {
            std::string_view r = Trim(rest);
            // Accepts <br>, <br/> and <br />. A break opens nothing, so there is nothing to close
            // later.
            if (!r.empty() && r != "/") return TagResult::Malformed;
            Break();
            return TagResult::Applied;
        }
        if (name == "sprite") return Sprite(rest);
        if (rest.empty() || rest.front() != '=') return TagResult::Malformed;
        std::string_view value = Unquote(rest.substr(1));
        if (name == "color") {
            // The value is checked before the stack is touched. The colour is pushed after Flush,
            // so text read before the tag keeps the outer colour.
            auto color = RichText::ParseColor(value);
            if (!color) return TagResult::Malformed;
            Flush();
            colors.push_back(*color);
            return TagResult::Applied;
        }
        // size
        Size size{1, 0};
        // "150%" gives Scale 1.5 and "24" gives Units 24. The last character alone decides, so "%"
        // by itself reaches ParseFloat empty and is malformed.
        if (!value.empty() && value.back() == '%') {
            auto percent = ParseFloat(value.substr(0, value.size() - 1));
            if (!percent) return TagResult::Malformed;
            size.Scale = *percent / 100;
        } else {
            auto units = ParseFloat(value);
            if (!units) return TagResult::Malformed;
            size.Units = *units;
        }
        Flush();
        sizes.push_back(size);
        return TagResult::Applied;
    }

    // Builds the span completely before adding it, so a bad attribute adds nothing. The sprite
    // takes the style around it, colour and size included.
    TagResult Sprite(std::string_view rest) {
        TextSpan span = Styled();
        span.Type = TextSpan::Kind::Sprite;
        if (!rest.empty() && rest.front() == '=') {
            auto index = ParseIndex(Unquote(rest.substr(1)));
            if (!index) return TagResult::Malformed;
            span.SpriteIndex = *index;
        } else {
            // <sprite name="coin"> or <sprite index=3>
            std::string_view attribute = Trim(rest);
            size_t equals = attribute.find('=');
            // The attribute needs a space after the tag's name and an equals sign; <sprite> alone
            // is malformed, as it names no frame.
            if (rest.empty() || rest.front() != ' ' || equals == std::string_view::npos) return TagResult::Malformed;
            std::string key = Lower(Trim(attribute.substr(0, equals)));
            std::string_view value = Unquote(attribute.substr(equals + 1));
            if (key == "name" && !value.empty()) {
                span.SpriteName = std::string(value);
            } else if (key == "index") {
                auto index = ParseIndex(value);
                if (!index) return TagResult::Malformed;
                span.SpriteIndex = *index;
            } else {
                return TagResult::Malformed;
            }
        }
        // The text before the sprite goes first, or the two would change places.
        Flush();
        spans.push_back(std::move(span));
        return TagResult::Applied;
    }

    // Tags are matched by kind, not by nesting order, so <b><i>x</b></i> is accepted. Returns
    // false when there is nothing of that kind to close.
    bool Close(const std::string& name) {
        int* depth = name == "b" ? &bold : name == "i" ? &italic : name == "s" ? &strike : nullptr;
        if (depth) {
            if (*depth == 0) return false;
            Flush();
            --*depth;
            return true;
        }
        if (name == "color" && !colors.empty()) {
            Flush();
            colors.pop_back();
            return true;
        }
        if (name == "size" && !sizes.empty()) {
            Flush();
            sizes.pop_back();
            return true;
        }
        return false; // </br>, </sprite>, or nothing open
    }

    std::vector<TextSpan> spans;
    std::string pending;
    std::vector<Color> colors;
    std::vector<Size> sizes;
    int bold = 0;
    int italic = 0;
    int strike = 0;
};

} // namespace

// A fresh parser per call, so nothing carries over from one text to the next.
std::optional<std::vector<TextSpan>> RichText::Parse(std::string_view text) { return Parser().Run(text); }

std::vector<TextSpan> RichText::Plain(std::string_view text) {
    std::vector<TextSpan> spans;
    size_t start = 0;
    // The start may equal the size after a final newline; that round finds an empty line and
    // leaves the loop. "a\n" thus gives a text and a break, and an empty text gives no spans.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The carriage return of a "\r\n" pair belongs to the line end, not to the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            TextSpan span;
            span.Content = std::string(line);
            spans.push_back(std::move(span));
        }
        if (end == std::string_view::npos) break;
        TextSpan lineBreak;
        lineBreak.Type = TextSpan::Kind::LineBreak;
        spans.push_back(std::move(lineBreak));
        start = end + 1;
    }
    return spans;
}

std::vector<TextSpan> RichText::ParseOrPlain(std::string_view text) {
    auto spans = Parse(text);
    return spans ? std::move(*spans) : Plain(text);
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Trim(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Checked up front because HexDigit gives -1 for other characters, which would spoil the
        // sums below.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        uint8_t channels[4] = {0, 0, 0, 255};
        if (hex.size() <= 4) {
            // Multiplying by 17 doubles the digit: F becomes FF (255), 8 becomes 88 (136), so #F80
            // equals #FF8800. Without alpha digits the fourth channel keeps its 255.
            for (size_t i = 0; i < hex.size(); ++i) channels[i] = static_cast<uint8_t>(HexDigit(hex[i]) * 17);
        } else {
            for (size_t i = 0; i < hex.size() / 2; ++i)
                channels[i] = static_cast<uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
        }
        return Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
    }
    struct Named {
        const char* Name;
        Color Value;
    };
    static const Named Names[] = {
        {"black", {0, 0, 0}},         {"white", {1, 1, 1}},        {"red", {1, 0, 0}},
        {"green", {0, 0.5f, 0}},      {"lime", {0, 1, 0}},         {"blue", {0, 0, 1}},
        {"yellow", {1, 1, 0}},        {"orange", {1, 0.647f, 0}},  {"purple", {0.5f, 0, 0.5f}},
        {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}},      {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}}, {"brown", {0.647f, 0.165f, 0.165f}},
    };
    std::string name = Lower(value);
    for (const Named& n : Names)
        if (name == n.Name) return n.Value;
    return std::nullopt;
}

void RichText::ToUpper(std::vector<TextSpan>& spans) {
    for (TextSpan& span : spans) {
        std::string& s = span.Content;
        for (size_t i = 0; i < s.size(); ++i) {
            // Works on UTF-8 bytes. Bytes of multi-byte characters are 0x80 or more, so the ASCII
            // test can't hit the middle of one.
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 'a' && c <= 'z') {
                s[i] = static_cast<char>(c - 32);
            } else if (c == 0xC3 && i + 1 < s.size()) {
                // Latin-1 letters U+00E0..U+00FE, but not U+00F7 (division sign), are two bytes C3 A0..BE.
                unsigned char next = static_cast<unsigned char>(s[i + 1]);
                // C3 A9 (é) becomes C3 89 (É). ß (C3 9F) and ÿ (C3 BF) lie outside the range and
                // stay, as their capitals aren't 0x20 below them. The text keeps its length in
                // bytes.
                if (next >= 0xA0 && next <= 0xBE && next != 0xB7) s[i + 1] = static_cast<char>(next - 0x20);
                ++i;
            }
        }
    }
}

} // namespace engine
