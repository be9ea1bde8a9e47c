/*
 * Makes picture data in memory for the codec tests: solid pictures, their JPEG bytes, and bytes as
 * a string.
 */
#pragma once

#include "engine/render/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// A JPEG of the picture, made with SDL_image's own encoder.
inline std::vector<uint8_t> EncodeJpeg(const PixelBuffer& image, int quality = 95) {
    // The surface borrows the picture's pixels without copying them, so the picture must outlive
    // it. SDL takes a non-const pointer, hence the cast.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Rgba.data()), image.Width,
                                                              image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<uint8_t> bytes(1 << 20);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open after saving, because its position is read next to learn how
    // many bytes were written. If any step fails, the size is 0 and the result is empty.
    bool ok = surface != nullptr && stream != nullptr && IMG_SaveJPG_RW(surface, stream, 0, quality) == 0;
    Sint64 size = ok ? SDL_RWtell(stream) : 0;
    if (stream != nullptr) SDL_RWclose(stream);
    if (surface != nullptr) SDL_FreeSurface(surface);
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

inline PixelBuffer SolidImage(int width, int height, Rgba8 colour) {
    PixelBuffer image{width, height, {}};
    for (int i = 0; i < width * height; ++i) image.Rgba.insert(image.Rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return image;
}

inline std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

} // namespace engine::test
