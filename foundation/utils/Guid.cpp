/*
 * Builds a GUID from two random draws, fixing the version and variant bits before printing.
 */
#include "foundation/utils/Guid.h"

#include "engine/platform/Random.h"

#include <cstdint>
#include <cstdio>

std::string Guid::NewText() {
    engine::Random& random = engine::Random::Shared();
    uint64_t high = random.Next();
    uint64_t low = random.Next();
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    // 36 characters and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}
