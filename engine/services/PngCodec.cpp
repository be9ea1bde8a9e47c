/*
 * Pixels are encoded to PNG in memory, and PNG bytes are decoded by ImageDecoder. Encode wraps the
 * caller's pixels in a surface and lets SDL_image write into a stream whose functions come from
 * MemoryWriter, which fills a local vector. Both directions log a failure and return nullopt.
 */
#include "engine/services/PngCodec.h"

#include "engine/core/Log.h"
#include "engine/services/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

namespace {
// An SDL stream that appends to a growing byte vector, so the encoder never
// needs a guess of the output size.
struct MemoryWriter {
    // Not owned: the vector must outlive the stream.
    std::vector<uint8_t>* Bytes;
    size_t Position = 0;

    // Works only once Encode has stored the writer's address in data1.
    static MemoryWriter& Of(SDL_RWops* stream) { return *static_cast<MemoryWriter*>(stream->hidden.unknown.data1); }

    static Sint64 Size(SDL_RWops* stream) { return static_cast<Sint64>(Of(stream).Bytes->size()); }
    // Seeking past the end is allowed and changes only the position; a later Write grows the
    // vector and the gap is filled with zeros.
    static Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
        MemoryWriter& self = Of(stream);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(self.Position) : Sint64(self.Bytes->size());
        Sint64 target = base + offset;
        // SDL_SetError returns -1, which is also how a seek reports failure.
        if (target < 0) return SDL_SetError("seek before the start");
        self.Position = static_cast<size_t>(target);
        return target;
    }
    static size_t Read(SDL_RWops* stream, void* out, size_t size, size_t count) {
        MemoryWriter& self = Of(stream);
        // The test for size 0 also protects the division below.
        if (size == 0 || self.Position >= self.Bytes->size()) return 0;
        // Hands out whole items only: 10 bytes left and items of 4 give 2 items, 8 bytes.
        size_t whole = std::min(count, (self.Bytes->size() - self.Position) / size);
        std::memcpy(out, self.Bytes->data() + self.Position, whole * size);
        self.Position += whole * size;
        return whole;
    }
    static size_t Write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
        MemoryWriter& self = Of(stream);
        size_t length = size * count;
        // Grows only by what reaches past the end, so a write after seeking back replaces bytes in
        // place: 100 bytes, position 96 and length 8 give 104.
        if (self.Bytes->size() < self.Position + length) self.Bytes->resize(self.Position + length);
        std::memcpy(self.Bytes->data() + self.Position, data, length);
        self.Position += length;
        return count;
    }
    // Frees the stream alone; the writer and its vector are locals of Encode.
    static int Close(SDL_RWops* stream) {
        SDL_FreeRW(stream);
        return 0;
    }
};
} // namespace

std::optional<std::vector<uint8_t>> PngCodec::Encode(const PixelBuffer& image) {
    // The pixel count must match exactly, since the surface reads Height rows of Width * 4 bytes
    // straight from this vector.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Rgba.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4) {
        Log::Error("[PngCodec] Encode: " + std::to_string(image.Width) + "x" + std::to_string(image.Height) +
                   " picture with " + std::to_string(image.Rgba.size()) + " bytes of pixels");
        return std::nullopt;
    }
    // SDL only reads these pixels; the surface wants a mutable pointer all the same.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Rgba.data()), image.Width,
                                                              image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("[PngCodec] Encode: ") + SDL_GetError());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    MemoryWriter writer{&bytes};
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        // The surface exists by now, so this early return has to free it too.
        SDL_FreeSurface(surface);
        Log::Error(std::string("[PngCodec] Encode: ") + SDL_GetError());
        return std::nullopt;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &writer;
    stream->size = &MemoryWriter::Size;
    stream->seek = &MemoryWriter::Seek;
    stream->read = &MemoryWriter::Read;
    stream->write = &MemoryWriter::Write;
    stream->close = &MemoryWriter::Close;
    // The 0 tells SDL_image to leave the stream open, so the close below is the only one.
    bool written = IMG_SavePNG_RW(surface, stream, 0) == 0;
    SDL_RWclose(stream);
    // The surface was made from existing pixels, so freeing it leaves the caller's image
    // untouched.
    SDL_FreeSurface(surface);
    if (!written || bytes.empty()) {
        Log::Error(std::string("[PngCodec] Encode: ") + IMG_GetError());
        return std::nullopt;
    }
    return bytes;
}

std::optional<PixelBuffer> PngCodec::Decode(std::span<const uint8_t> bytes) {
    std::string error;
    // PngOnly turns down JPEG bytes, although ImageDecoder could read them.
    std::optional<PixelBuffer> image = ImageDecoder::Decode(bytes, error, ImageAccept::PngOnly);
    if (!image) Log::Warning("[PngCodec] Decode: " + error);
    return image;
}

} // namespace engine
