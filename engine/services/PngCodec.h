#pragma once

#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// PNG files in memory: RGBA rows from the top, as PixelBuffer holds them.
// Failures are logged and give nullopt.
class PngCodec {
public:
    // Needs Width * Height * 4 bytes of pixels.
    static std::optional<std::vector<uint8_t>> Encode(const PixelBuffer& image);
    static std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes);
    static std::optional<PixelBuffer> Decode(std::string_view bytes) {
        return Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }
};

} // namespace engine
