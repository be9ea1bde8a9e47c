#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <cstring>

namespace engine {

// A running digest of layout inputs. Cheap enough to take every frame, which
// is what lets an unchanged screen skip its layout.
struct LayoutHash {
    uint64_t Value = 1469598103934665603ull;

    void Mix(uint64_t v) { Value ^= v + 0x9e3779b97f4a7c15ull + (Value << 6) + (Value >> 2); }
    void Mix(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(static_cast<uint64_t>(bits));
    }
    void Mix(int v) { Mix(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Mix(bool v) { Mix(static_cast<uint64_t>(v ? 0x5bd1e995u : 0x27d4eb2fu)); }
    void Mix(const void* p) { Mix(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Mix(Vector2 v) {
        Mix(v.x);
        Mix(v.y);
    }
};

} // namespace engine
