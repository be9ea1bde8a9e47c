/*
 * Saves small per-source facts as Base64 text in the engine preferences and reads them back.
 * Getters and setters share one path: DeriveKey makes the key, WriteValue encodes and saves, and
 * ReadValue looks up and decodes. Nothing is cached, so each getter reads the store anew, and
 * unreadable data falls back to a default instead of raising an error.
 */
#include "offers/package/Flow/OfferSourceStateStore.h"

#include "engine/platform/Preferences.h"

#include <openssl/evp.h>

#include <charconv>

namespace Pemrak::ExternalOffers::Flow {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // Minus one marks a character outside the alphabet, the padding sign included, and makes
    // Base64Decode reject the text.
    return -1;
}

} // namespace

std::string OfferSourceStateStore::Base64Encode(const std::string& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t b0 = static_cast<unsigned char>(bytes[i]);
        const uint32_t b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const uint32_t b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
        out.push_back(Alphabet[(triple >> 18) & 63]);
        out.push_back(Alphabet[(triple >> 12) & 63]);
        // Bytes beyond the end count as zero in the triple and show as padding, so the one byte
        // "1" (0x31) becomes "MQ==".
        out.push_back(i + 1 < bytes.size() ? Alphabet[(triple >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? Alphabet[triple & 63] : '=');
    }
    return out;
}

std::optional<std::string> OfferSourceStateStore::Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int s[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding is accepted only in the third and fourth place of the last group; elsewhere
            // it falls through to Sextet and is rejected.
            if (c == '=' && last && k >= 2) {
                s[k] = 0;
                ++padding;
                continue;
            }
            // Padding only at the very end, and no character after it.
            if (padding > 0) return std::nullopt;
            s[k] = Sextet(c);
            if (s[k] < 0) return std::nullopt;
        }
        const uint32_t triple = (uint32_t(s[0]) << 18) | (uint32_t(s[1]) << 12) | (uint32_t(s[2]) << 6) | uint32_t(s[3]);
        out.push_back(static_cast<char>((triple >> 16) & 0xFF));
        // Each padding sign drops one output byte: "MQ==" has two, so only the first byte, 0x31,
        // is kept.
        if (padding < 2) out.push_back(static_cast<char>((triple >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<char>(triple & 0xFF));
    }
    return out;
}

std::string OfferSourceStateStore::DeriveKey(const std::string& source, const std::string& field) {
    // Changing the namespace, a field name or the way they are joined changes the hash, and values
    // stored earlier are no longer found.
    const std::string text = std::string(KeyNamespace) + source + "." + field;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string key = KeyPrefix;
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        key.push_back(hex[digest[i] >> 4]);
        key.push_back(hex[digest[i] & 15]);
    }
    return key;
}

std::optional<std::string> OfferSourceStateStore::ReadValue(const std::string& key) {
    engine::Preferences& preferences = engine::Preferences::Instance();
    if (!preferences.HasKey(key)) return std::nullopt;
    const std::string stored = preferences.GetString(key);
    if (stored.empty()) return std::nullopt;
    return Base64Decode(stored);
}

void OfferSourceStateStore::WriteValue(const std::string& key, const std::string& text) {
    engine::Preferences& preferences = engine::Preferences::Instance();
    preferences.SetString(key, Base64Encode(text));
    // Saves after each write instead of leaving the value to a later save.
    preferences.Save();
}

bool OfferSourceStateStore::GetHasSeenPopup(const std::string& source) const {
    // Only a stored "1" counts as seen; an absent or undecodable value compares unequal and gives
    // false.
    return ReadValue(DeriveKey(source, FieldHasSeenPopup)) == std::optional<std::string>("1");
}

void OfferSourceStateStore::SetHasSeenPopup(const std::string& source, bool seen) {
    WriteValue(DeriveKey(source, FieldHasSeenPopup), seen ? "1" : "0");
}

DateTime OfferSourceStateStore::GetLastInteractionUtc(const std::string& source) const {
    const std::optional<std::string> text = ReadValue(DeriveKey(source, FieldLastInteraction));
    if (!text || text->empty()) return DateTime::MinValue();
    int64_t ticks = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), ticks);
    // The whole text must be one number within the DateTime range: "12x" stops before the end and
    // "-5" is negative, so both give the minimum date.
    if (error != std::errc() || end != text->data() + text->size() || ticks < 0 || ticks > DateTime::MaxTicks)
        return DateTime::MinValue();
    return DateTime::FromTicks(ticks);
}

void OfferSourceStateStore::SetLastInteractionUtc(const std::string& source, DateTime utc) {
    WriteValue(DeriveKey(source, FieldLastInteraction), std::to_string(utc.Ticks()));
}

} // namespace Pemrak::ExternalOffers::Flow
