/*
 * Formats the library's warnings and turns campaign names into event names in passes: underscores
 * to blanks, blanks added at word breaks, other characters removed, ends trimmed, then lower case
 * with underscores.
 */
#include "services/fiam/SkarnLib/Utils.h"

#include "engine/core/Log.h"

namespace Darvost::SkarnLib::Runtime::Common {
namespace {
// These ASCII tests ignore the locale, and the bytes of accented letters fail them all.
bool Lower(char c) { return c >= 'a' && c <= 'z'; }
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
} // namespace

void Utils::SkarnLibLog(std::string_view, std::string_view) {}

void Utils::SkarnLibLogWarning(std::string_view tag, std::string_view message) {
    engine::Log::Warning("SkarnLib::" + std::string(tag) + " -> " + std::string(message));
}

std::string Utils::NormalizeTrackingEventName(std::string_view eventName) {
    bool onlyBlanks = true;
    for (char c : eventName) onlyBlanks = onlyBlanks && Blank(c);
    // An empty name ends here too, since the loop never clears the flag.
    if (onlyBlanks) return {};

    std::string spaced(eventName);
    for (char& c : spaced)
        if (c == '_') c = ' ';

    // Both word-break rules look at the text as it was before any blank went in.
    std::string split;
    for (size_t i = 0; i < spaced.size(); ++i) {
        const char c = spaced[i];
        if (i > 0 && Upper(c)) {
            const char before = spaced[i - 1];
            const bool afterLowerOrDigit = Lower(before) || Digit(before);
            // The last capital of a run starts the next word: in "VIPOffer" the O follows P and
            // precedes f, giving "VIP Offer".
            const bool endsCapitals = Upper(before) && i + 1 < spaced.size() && Lower(spaced[i + 1]);
            if (afterLowerOrDigit || endsCapitals) split.push_back(' ');
        }
        split.push_back(c);
    }

    std::string kept;
    // Only the plain space survives, so a tab between two words joins them.
    for (char c : split)
        if (Lower(c) || Upper(c) || Digit(c) || c == ' ') kept.push_back(c);

    size_t first = kept.find_first_not_of(' ');
    // Reached by names such as "__" or "!?", which hold no letter or digit.
    if (first == std::string::npos) return {};
    size_t last = kept.find_last_not_of(' ');
    std::string out = kept.substr(first, last - first + 1);
    for (char& c : out) {
        if (Upper(c)) c = static_cast<char>(c - 'A' + 'a');
        else if (c == ' ') c = '_';
    }
    return out;
}

} // namespace Darvost::SkarnLib::Runtime::Common
