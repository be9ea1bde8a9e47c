/*
 * Reduces a secret to a short 32-bit tag, with empty text for an empty secret.
 */
#include "sdk/core/SecretFingerprint.h"

#include <cstdint>
#include <cstdio>

namespace sdk {

std::string SecretFingerprint::Of(std::string_view secret) {
    if (secret.empty()) return {};
    uint32_t hash = 2166136261u;
    for (unsigned char c : secret) {
        hash ^= c;
        hash *= 16777619u;
    }
    // "#", eight hex digits and the terminator need 10 bytes.
    char text[12];
    std::snprintf(text, sizeof text, "#%08x", hash);
    return text;
}

} // namespace sdk
