/*
 * PNG or JPEG bytes become tightly packed RGBA rows by way of SDL_image. Decode first tells the
 * format, then reads the announced size, then for PNG walks the chunk chain, and only after that
 * starts the real decoder. The order matters, as the size reader is picked by format and the chunk
 * walk starts right behind a signature already matched. Each refusal sets the error text and
 * returns nullopt.
 */
#include "engine/services/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {
constexpr uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// No bounds check here: the caller makes sure that four bytes from `at` on exist.
uint32_t BigEndian32(std::span<const uint8_t> b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}
uint32_t BigEndian16(std::span<const uint8_t> b, size_t at) { return (uint32_t(b[at]) << 8) | uint32_t(b[at + 1]); }

// Offsets count from the file start: 8 bytes of signature, 4 of length and 4 of type put the width
// at 16 and the height at 20, so 24 bytes are needed.
std::optional<PixelSize> PngSize(std::span<const uint8_t> b) {
    // The first chunk must be IHDR: length, type, then width and height.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    uint32_t width = BigEndian32(b, 16);
    uint32_t height = BigEndian32(b, 20);
    // Larger values would not fit an int. Zero passes here and is refused by Decode.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

// Every chunk lies whole inside the bytes and the chain ends with IEND. The
// PNG reader underneath takes a read past the end for data and can loop on
// it for good, so a file cut short or with a chunk claiming more than is
// there never reaches it.
bool PngChunksWhole(std::span<const uint8_t> b) {
    size_t at = 8;
    // A chunk takes at least 12 bytes: length, type and checksum, 4 each.
    while (at + 12 <= b.size()) {
        const uint32_t length = BigEndian32(b, at);
        // The loop condition keeps the subtraction from wrapping. With 100 bytes and a chunk at
        // 33, up to 55 bytes of data fit.
        if (length > 0x7FFFFFFF || length > b.size() - at - 12) return false;
        for (size_t i = 0; i < 4; ++i) {
            const uint8_t c = b[at + 4 + i];
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
        }
        // Bytes after IEND are not looked at.
        if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) return true;
        // An IHDR at 8 with 13 bytes of data leads to the next chunk at 33.
        at += 12 + length;
    }
    return false;
}

bool IsStartOfFrame(uint8_t marker) {
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks from marker to marker until a frame header gives the size. Each pass starts on the 0xFF
// before a marker, and bytes that break this pattern end the search with nullopt.
std::optional<PixelSize> JpegSize(std::span<const uint8_t> b) {
    size_t at = 2; // after SOI
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        while (at < b.size() && b[at] == 0xFF) ++at; // fill bytes
        if (at >= b.size()) return std::nullopt;
        uint8_t marker = b[at];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            ++at; // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // image data or end before any frame
        if (at + 2 >= b.size()) return std::nullopt;
        uint32_t length = BigEndian16(b, at + 1);
        // The length includes its own two bytes, so less than 2 is malformed.
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Behind the marker come length (2 bytes), precision (1), height (2) and width (2), so
            // the last byte read is at + 7. Height comes before width, hence the swapped offsets
            // below.
            if (length < 7 || at + 7 >= b.size()) return std::nullopt;
            return PixelSize{static_cast<int>(BigEndian16(b, at + 6)), static_cast<int>(BigEndian16(b, at + 4))};
        }
        // The length does not include the marker byte, hence the 1: a marker at 3 with length 16
        // leads to the next 0xFF at 20.
        at += 1 + length;
    }
    return std::nullopt;
}

const char* FormatName(ImageFormat format) { return format == ImageFormat::Png ? "PNG" : "JPEG"; }
} // namespace

ImageFormat ImageDecoder::FormatOf(std::span<const uint8_t> b) {
    if (b.size() >= 8 && std::memcmp(b.data(), pngSignature, 8) == 0) return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::optional<PixelSize> ImageDecoder::SizeOf(std::span<const uint8_t> bytes) {
    switch (FormatOf(bytes)) {
    case ImageFormat::Png: return PngSize(bytes);
    case ImageFormat::Jpeg: return JpegSize(bytes);
    case ImageFormat::Unknown: break;
    }
    return std::nullopt;
}

std::optional<PixelBuffer> ImageDecoder::Decode(std::span<const uint8_t> bytes, std::string& error, ImageAccept accept) {
    ImageFormat format = FormatOf(bytes);
    if (format == ImageFormat::Unknown || (format == ImageFormat::Jpeg && accept == ImageAccept::PngOnly)) {
        error = bytes.empty() ? "no bytes" : accept == ImageAccept::PngOnly ? "not a PNG picture" : "not a PNG or JPEG picture";
        return std::nullopt;
    }
    std::optional<PixelSize> size = SizeOf(bytes);
    if (!size) {
        error = std::string("unreadable ") + FormatName(format) + " header";
        return std::nullopt;
    }
    // The area limit is stricter than the two side limits together: 8192x2048 just fits, while
    // 8192x8192 is refused.
    if (size->Width <= 0 || size->Height <= 0 || size->Width > MaxSide || size->Height > MaxSide ||
        int64_t(size->Width) * size->Height > MaxPixels) {
        error = std::string(FormatName(format)) + " of " + std::to_string(size->Width) + "x" + std::to_string(size->Height) +
                " pixels is empty or too large";
        return std::nullopt;
    }

    if (format == ImageFormat::Png && !PngChunksWhole(bytes)) {
        error = "broken PNG: a chunk is cut off or the file does not end";
        return std::nullopt;
    }
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(SDL_MAX_SINT32)) {
        error = "picture file too large";
        return std::nullopt;
    }
    // The stream reads the caller's bytes in place, without a copy.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_Surface* decoded = format == ImageFormat::Png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
    // The loaders leave the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(source);
    if (decoded == nullptr) {
        error = std::string("broken ") + FormatName(format) + ": " + IMG_GetError();
        return std::nullopt;
    }
    // Palette, grey and RGB pictures all end up as bytes in the order R, G, B, A, whatever the
    // machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return std::nullopt;
    }
    PixelBuffer image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface row may be padded: with width 3 and a pitch of 16, 12
    // bytes are copied and 4 skipped.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.Rgba.data() + static_cast<size_t>(row) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace engine
