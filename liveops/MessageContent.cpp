/*
 * Filters what a LiveOps message brings before it is shown: texts are rewritten and shortened,
 * picture addresses are accepted unchanged or refused.
 */
#include "liveops/MessageContent.h"

#include "engine/core/Log.h"
#include "sdk/core/ServiceUrl.h"

namespace InGameEvents {

std::string MessageContent::PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Checked before each append, and a replacement mark takes three bytes, so 1023 bytes plus
        // one mark reach 1026 and are cut to 1024 below.
        if (out.size() >= MaxTextLength) break;
        if (c == '<') out += "\u2039";
        else if (c == '>') out += "\u203A";
        else out += c;
    }
    if (out.size() > MaxTextLength) out.resize(MaxTextLength);
    // Never end inside a UTF-8 sequence.
    size_t end = out.size();
    // Steps back over continuation bytes to stand just after the last lead byte.
    size_t lead = end;
    while (lead > 0 && (static_cast<unsigned char>(out[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
        const unsigned char first = static_cast<unsigned char>(out[lead - 1]);
        const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        // In that example one byte of the mark is left where three are needed, so the text ends at
        // 1023 bytes.
        if (end - (lead - 1) < length) out.resize(lead - 1);
    }
    return out;
}

std::string MessageContent::PictureUrl(std::string_view url, std::string_view where) {
    // No address is a normal case and is not logged.
    if (url.empty()) return {};
    if (url.size() > MaxUrlLength) {
        engine::Log::Warning("[InGameEvents] " + std::string(where) + ": the picture address is too long; no picture");
        return {};
    }
    if (auto refusal = sdk::ServiceUrl::Refusal(url)) {
        engine::Log::Warning("[InGameEvents] " + std::string(where) + ": picture refused: " + *refusal);
        return {};
    }
    return std::string(url);
}

} // namespace InGameEvents
