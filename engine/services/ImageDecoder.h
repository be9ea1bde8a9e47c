#pragma once

#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };
enum class ImageAccept { PngOnly, PngOrJpeg };

// Turns picture bytes from outside (downloads, saved files) into RGBA rows. The
// format is told by its signature, never by a name or a server's word, and the
// size is read from the header before anything is decoded, so a small file that
// claims a huge picture is refused instead of filling the memory.
class ImageDecoder {
public:
    static constexpr int MaxSide = 8192;
    static constexpr int64_t MaxPixels = 4096LL * 4096LL;

    static ImageFormat FormatOf(std::span<const uint8_t> bytes);
    // The size the header announces; nullopt when it cannot be read.
    static std::optional<PixelSize> SizeOf(std::span<const uint8_t> bytes);

    // nullopt with `error` set for anything but a whole, sane picture of an
    // accepted format.
    static std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes, std::string& error,
                                             ImageAccept accept = ImageAccept::PngOrJpeg);
};

} // namespace engine
