/*
 * Parses JSON text into values and reads typed members from them with fallbacks. Parse checks the
 * size, converts the UTF-8 input to UTF-16 and runs a recursive-descent reader over it; strings go
 * back to UTF-8 as they are stored. Parse throws OffersJsonError on bad text, while TryParseObject
 * turns that into null. The getters share one lookup that treats a null object, an absent key and
 * a JSON null alike, so their calls can be chained without checks.
 */
#include "offers/package/Configs/OffersJson.h"

#include "engine/core/BoundedJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Pemrak::ExternalOffers::Configs {

namespace {

// UTF-8 to UTF-16; each byte that does not start a well-formed sequence becomes U+FFFD.
std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, and four bytes give two.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // Checks the bounds as well as the continuation bits, so it must succeed for an offset
        // before the lambda below reads it.
        auto cont = [&](size_t k) {
            return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        };
        auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]) & 0x3F; };
        // The defaults for a malformed sequence: one replacement character and one byte consumed,
        // so the next byte is tried as a new start.
        char32_t cp = 0xFFFD;
        size_t used = 1;
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
            // Lead bytes start at C2 because C0 and C1 could only encode ASCII in overlong form.
            // For example C3 A9 gives (3 << 6) | 0x29 = U+00E9.
            cp = ((b0 & 0x1F) << 6) | at(1);
            used = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
            const char32_t c = ((b0 & 0x0F) << 12) | (at(1) << 6) | at(2);
            // Rejects overlong forms of smaller code points, and surrogates, which UTF-8 may not
            // encode.
            if (c >= 0x800 && !(c >= 0xD800 && c <= 0xDFFF)) {
                cp = c;
                used = 3;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
            const char32_t c = ((b0 & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
            if (c >= 0x10000 && c <= 0x10FFFF) {
                cp = c;
                used = 4;
            }
        }
        if (cp >= 0x10000) {
            // Beyond 16 bits a surrogate pair is needed. U+1F600 leaves 0xF600; its upper ten bits
            // give D83D and its lower ten DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += used;
    }
    return out;
}

// Writes one to four bytes by the size of the code point. It does not check for surrogates; ToUtf8
// replaces lone ones before calling.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// UTF-16 to UTF-8. Pairs join into one character; a lone surrogate cannot be
// held in UTF-8 and becomes U+FFFD, so every text we hand on is valid UTF-8.
std::string ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            // The low half was used up with the high one; without this step it would also be
            // written as U+FFFD.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Whether a decimal number too large or too small for a double is huge (else it is tiny).
bool IsHuge(std::string_view run) {
    // Called only for a non-empty run that from_chars consumed whole but could not represent. The
    // answer is the power of ten of the first nonzero digit, exponent included: "1e400" gives 400,
    // so huge, and "0.001e-400" gives -403, so tiny.
    size_t i = run.front() == '-' ? 1 : 0;
    int64_t exponent = 0;
    const size_t e = run.find_first_of("eE");
    if (e != std::string_view::npos) {
        int64_t value = 0;
        bool negative = false;
        size_t k = e + 1;
        if (k < run.size() && (run[k] == '+' || run[k] == '-')) negative = run[k++] == '-';
        // The cap keeps a very long exponent from overflowing int64; it is far beyond what a
        // double holds.
        for (; k < run.size(); ++k) value = std::min<int64_t>(value * 10 + (run[k] - '0'), 1'000'000'000);
        exponent = negative ? -value : value;
    }
    const std::string_view mantissa = run.substr(i, e == std::string_view::npos ? std::string_view::npos : e - i);
    const size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const size_t firstWhole = whole.find_first_not_of('0');
    // In "250e300" the first nonzero digit stands for hundreds, so the power is 2 + 300.
    if (firstWhole != std::string_view::npos) return int64_t(whole.size() - firstWhole) - 1 + exponent >= 0;
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    const size_t firstFraction = fraction.find_first_not_of('0');
    if (firstFraction == std::string_view::npos) return false;
    // The first digit after the point has index 0 but stands for 10^-1, hence the extra -1.
    return -int64_t(firstFraction) - 1 + exponent >= 0;
}

// Recursive-descent parser with a single cursor. Each value method starts on the first character
// of its value and leaves the cursor just after the last one; any error throws. It holds only a
// view, so the text must outlive it. Positions in messages count UTF-16 units, not input bytes.
class Reader {
public:
    explicit Reader(std::u16string_view text) : text(text) {}

    OffersJsonValue Document() {
        OffersJsonValue value = Value(0);
        SkipBlanks();
        // Blanks may follow the value, but a second value or stray characters make the whole text
        // invalid.
        if (pos != text.size()) Fail("Unexpected trailing content at position " + std::to_string(pos) + ".");
        return value;
    }

private:
    [[noreturn]] static void Fail(const std::string& message) { throw OffersJsonError(message); }
    [[noreturn]] static void End() { Fail("Unexpected end of JSON."); }

    void SkipBlanks() {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
    }
    // Throws at the end of the text, so callers can compare the result without a bounds check of
    // their own.
    char16_t Peek() {
        if (pos >= text.size()) End();
        return text[pos];
    }

    OffersJsonValue Value(size_t depth) {
        SkipBlanks();
        const char16_t c = Peek();
        if (c == u'"') return OffersJsonValue::String(String());
        if (c == u'-' || (c >= u'0' && c <= u'9')) return Number();
        if (c == u'[' || c == u'{') {
            // The depth is the number of enclosing containers. Testing it before descending bounds
            // the recursion, and exactly MaxDepth nested containers are accepted.
            if (depth >= OffersJson::MaxDepth())
                Fail("Nesting deeper than " + std::to_string(OffersJson::MaxDepth()) + " at position " +
                     std::to_string(pos) + ".");
            return c == u'[' ? ArrayValue(depth + 1) : ObjectValue(depth + 1);
        }
        if (c == u't') return Literal(u"true", OffersJsonValue::Boolean(true));
        if (c == u'f') return Literal(u"false", OffersJsonValue::Boolean(false));
        if (c == u'n') return Literal(u"null", OffersJsonValue());
        // Shows a single unit, so half of a surrogate pair appears as U+FFFD in the message.
        Fail("Unexpected character '" + ToUtf8(std::u16string_view(&text[pos], 1)) + "' at position " +
             std::to_string(pos) + ".");
    }

    OffersJsonValue Literal(std::u16string_view word, OffersJsonValue value) {
        // substr stops at the end of the text, so a cut-off word simply fails to match. Characters
        // after the word, as in "truex", are left for the caller, which rejects them.
        if (text.substr(pos, word.size()) != word) Fail("Invalid literal at position " + std::to_string(pos) + ".");
        pos += word.size();
        return value;
    }

    // Collects the longest run of number characters and leaves the grammar to from_chars, which
    // must consume the whole run; "1-2" therefore fails. Leading zeros pass, so 01 reads as 1.
    OffersJsonValue Number() {
        const size_t start = pos;
        std::string run;
        while (pos < text.size()) {
            const char16_t c = text[pos];
            if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')) break;
            run.push_back(static_cast<char>(c));
            ++pos;
        }
        const char* first = run.data();
        const char* last = run.data() + run.size();
        if (run.find_first_of(".eE") == std::string::npos) {
            int64_t integer = 0;
            auto [end, error] = std::from_chars(first, last, integer);
            // An integer too large for int64 is not an error here: it falls through and is read as
            // a Float.
            if (error == std::errc() && end == last) return OffersJsonValue::Integer(integer);
        }
        double floating = 0;
        auto [end, error] = std::from_chars(first, last, floating, std::chars_format::general);
        if (end == last && error == std::errc()) return OffersJsonValue::Float(floating);
        // from_chars leaves the result untouched in this case and does not say which way it went
        // out of range. IsHuge decides: "1e400" becomes infinity and "-1e-400" becomes negative
        // zero.
        if (end == last && error == std::errc::result_out_of_range) {
            const double sign = run.front() == '-' ? -1.0 : 1.0;
            return OffersJsonValue::Float(IsHuge(run) ? sign * std::numeric_limits<double>::infinity() : sign * 0.0);
        }
        Fail("Invalid number '" + run + "' at position " + std::to_string(start) + ".");
    }

    std::string String() {
        ++pos; // the opening quote
        std::u16string units;
        for (;;) {
            if (pos >= text.size()) Fail("Unterminated string.");
            const char16_t c = text[pos++];
            if (c == u'"') break;
            if (c != u'\\') {
                units.push_back(c);
                continue;
            }
            if (pos >= text.size()) Fail("Unterminated escape sequence.");
            // Remembered for the message, since the cursor moves past the escape letter.
            const size_t at = pos;
            const char16_t e = text[pos++];
            switch (e) {
            case u'"': units.push_back(u'"'); break;
            case u'\\': units.push_back(u'\\'); break;
            case u'/': units.push_back(u'/'); break;
            case u'b': units.push_back(u'\b'); break;
            case u'f': units.push_back(u'\f'); break;
            case u'n': units.push_back(u'\n'); break;
            case u'r': units.push_back(u'\r'); break;
            case u't': units.push_back(u'\t'); break;
            case u'u': units.push_back(Hex4()); break;
            default:
                Fail("Invalid escape '\\" + ToUtf8(std::u16string_view(&e, 1)) + "' at position " +
                     std::to_string(at) + ".");
            }
        }
        return ToUtf8(units);
    }

    // Four characters as one hexadecimal code unit; blanks before or after the digits are tolerated.
    char16_t Hex4() {
        // The cursor never exceeds the length, so the subtraction cannot wrap around.
        if (text.size() - pos < 4) Fail("Incomplete \\u escape.");
        std::u16string_view four = text.substr(pos, 4);
        pos += 4;
        size_t first = 0, last = 4;
        auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; };
        while (first < last && blank(four[first])) ++first;
        while (last > first && blank(four[last - 1])) --last;
        if (first == last) Fail("Invalid \\u escape at position " + std::to_string(pos - 4) + ".");
        // At most four digits are added, so the value fits the 16-bit unit returned below.
        unsigned value = 0;
        for (size_t i = first; i < last; ++i) {
            const int digit = HexDigit(four[i]);
            if (digit < 0) Fail("Invalid \\u escape at position " + std::to_string(pos - 4) + ".");
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return static_cast<char16_t>(value);
    }

    OffersJsonValue ArrayValue(size_t depth) {
        ++pos;
        OffersJsonValue::Array items;
        SkipBlanks();
        // An empty array is accepted only here. After a comma the loop demands another value, so
        // "[1,]" fails on the bracket.
        if (Peek() == u']') {
            ++pos;
            return OffersJsonValue::FromArray(std::move(items));
        }
        for (;;) {
            // The depth passed in already counts this array.
            items.push_back(Value(depth));
            SkipBlanks();
            const char16_t c = Peek();
            ++pos;
            if (c == u',') continue;
            if (c == u']') return OffersJsonValue::FromArray(std::move(items));
            Fail("Expected ',' or ']' at position " + std::to_string(pos - 1) + ".");
        }
    }

    OffersJsonValue ObjectValue(size_t depth) {
        ++pos;
        OffersJsonObject members;
        SkipBlanks();
        if (Peek() == u'}') {
            ++pos;
            return OffersJsonValue::FromObject(std::move(members));
        }
        for (;;) {
            SkipBlanks();
            // Also reached after a comma, so a trailing comma before the closing brace is refused.
            if (Peek() != u'"') Fail("Expected object key at position " + std::to_string(pos) + ".");
            std::string name = String();
            SkipBlanks();
            if (Peek() != u':') Fail("Expected ':' at position " + std::to_string(pos) + ".");
            ++pos;
            OffersJsonValue value = Value(depth);
            members.Set(std::move(name), std::move(value));
            SkipBlanks();
            const char16_t c = Peek();
            ++pos;
            if (c == u',') continue;
            if (c == u'}') return OffersJsonValue::FromObject(std::move(members));
            Fail("Expected ',' or '}' at position " + std::to_string(pos - 1) + ".");
        }
    }

    std::u16string_view text;
    // Stays between 0 and the text's length.
    size_t pos = 0;
};

// The one lookup behind the getters. A JSON null counts as missing, so it selects the fallback.
const OffersJsonValue* Member(const OffersJsonObject* obj, std::string_view key) {
    if (obj == nullptr) return nullptr;
    const OffersJsonValue* value = obj->Find(key);
    return value != nullptr && !value->IsNull() ? value : nullptr;
}

} // namespace

// Both limits come from the engine's default JSON limits, so changing those changes what is
// accepted here.
size_t OffersJson::MaxBytes() { return engine::JsonLimits{}.MaxBytes; }
size_t OffersJson::MaxDepth() { return engine::JsonLimits{}.MaxDepth; }

OffersJsonValue OffersJson::Parse(std::string_view text) {
    // Checked before the conversion, so oversized input costs no second buffer.
    if (text.size() > MaxBytes())
        throw OffersJsonError("JSON text longer than " + std::to_string(MaxBytes()) + " bytes.");
    // Must be a named variable: the reader keeps a view of it until the document is read.
    const std::u16string units = ToUtf16(text);
    return Reader(units).Document();
}

// Empty text, invalid JSON and a valid value that is not an object all give null; the reason is
// lost. Other exceptions pass through.
std::shared_ptr<const OffersJsonObject> OffersJson::TryParseObject(std::string_view text) {
    if (text.empty()) return nullptr;
    try {
        OffersJsonValue value = Parse(text);
        if (value.GetKind() != OffersJsonValue::Kind::Object) return nullptr;
        // The result needs its own object, because the parsed value ends with this block.
        return std::make_shared<const OffersJsonObject>(*value.AsObject());
    } catch (const OffersJsonError&) {
        return nullptr;
    }
}

// Cuts toward zero, so -2.9 gives -2, and holds at the int32 limits. Casting a double outside that
// range would be undefined.
int32_t OffersJson::TruncateToInt(double value) {
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    if (value <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int64_t OffersJson::TruncateToLong(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exact as a double; anything at or above it does not fit.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // -2^63 is exact as a double and fits, so including it here does not change its result.
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Nothing is converted: 1 or "true" gives the fallback.
bool OffersJson::GetBool(const OffersJsonObject* obj, std::string_view key, bool fallback) {
    const OffersJsonValue* v = Member(obj, key);
    return v != nullptr && v->GetKind() == OffersJsonValue::Kind::Bool ? v->AsBool() : fallback;
}

int32_t OffersJson::GetInt(const OffersJsonObject* obj, std::string_view key, int32_t fallback) {
    const OffersJsonValue* v = Member(obj, key);
    if (v == nullptr) return fallback;
    // Integers keep their low 32 bits while floats are held at the limits: 3000000000 gives
    // -1294967296, but 3000000000.0 gives 2147483647.
    if (v->GetKind() == OffersJsonValue::Kind::Integer)
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v->AsInteger())));
    if (v->GetKind() == OffersJsonValue::Kind::Float) return TruncateToInt(v->AsFloat());
    return fallback;
}

int64_t OffersJson::GetLong(const OffersJsonObject* obj, std::string_view key, int64_t fallback) {
    const OffersJsonValue* v = Member(obj, key);
    if (v == nullptr) return fallback;
    if (v->GetKind() == OffersJsonValue::Kind::Integer) return v->AsInteger();
    // A fractional amount is cut toward zero, so 2.9 counts as 2.
    if (v->GetKind() == OffersJsonValue::Kind::Float) return TruncateToLong(v->AsFloat());
    return fallback;
}

float OffersJson::GetFloat(const OffersJsonObject* obj, std::string_view key, float fallback) {
    const OffersJsonValue* v = Member(obj, key);
    if (v == nullptr) return fallback;
    // Integers beyond 2^24 may be rounded: 16777217 becomes 16777216.
    if (v->GetKind() == OffersJsonValue::Kind::Integer) return static_cast<float>(v->AsInteger());
    if (v->GetKind() == OffersJsonValue::Kind::Float) {
        const double d = v->AsFloat();
        // Beyond the float range the value is an infinity, as IEEE says, not undefined behaviour.
        if (std::abs(d) > double(std::numeric_limits<float>::max()))
            return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return static_cast<float>(d);
    }
    return fallback;
}

std::optional<std::string> OffersJson::GetString(const OffersJsonObject* obj, std::string_view key,
                                                 std::optional<std::string> fallback) {
    const OffersJsonValue* v = Member(obj, key);
    // Empty text counts as a value and is returned, not replaced by the fallback. Numbers and
    // flags are not turned into text.
    return v != nullptr && v->GetKind() == OffersJsonValue::Kind::String ? std::optional<std::string>(v->AsString())
                                                                         : fallback;
}

const OffersJsonValue::Array* OffersJson::GetArray(const OffersJsonObject* obj, std::string_view key) {
    const OffersJsonValue* v = Member(obj, key);
    // Null when the member is missing or of another kind, so callers need a single test.
    return v != nullptr ? v->AsArray() : nullptr;
}

const OffersJsonObject* OffersJson::GetObject(const OffersJsonObject* obj, std::string_view key) {
    const OffersJsonValue* v = Member(obj, key);
    return v != nullptr ? v->AsObject() : nullptr;
}

} // namespace Pemrak::ExternalOffers::Configs
