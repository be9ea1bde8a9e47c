// Picture bytes from outside (offer assets, downloaded textures), as the
// texture downloader decodes them: ImageDecoder::Decode.
//  - What decodes is a whole, sane picture of the size its header announced,
//    within the size limits; what does not comes with a reason.
//  - A PNG-only decode takes nothing that is not a PNG.
#include "engine/services/ImageDecoder.h"
#include "fuzz/support/FuzzSupport.h"

#include <SDL.h>

#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    const std::optional<engine::PixelBuffer> image = engine::ImageDecoder::Decode(bytes, error);
    // SDL keeps its error text per thread; it is dropped with each input.
    SDL_ClearError();
    if (!image) {
        fuzz::Check(!error.empty(), "a refused picture comes without a reason");
        return 0;
    }
    fuzz::Check(image->Width > 0 && image->Height > 0, "an empty picture was decoded");
    fuzz::Check(image->Width <= engine::ImageDecoder::MaxSide && image->Height <= engine::ImageDecoder::MaxSide,
                "a picture over the side limit was decoded");
    fuzz::Check(static_cast<int64_t>(image->Width) * image->Height <= engine::ImageDecoder::MaxPixels,
                "a picture over the pixel limit was decoded");
    fuzz::Check(image->Rgba.size() == static_cast<size_t>(image->Width) * image->Height * 4, "the pixels do not fill the picture");
    const std::optional<engine::PixelSize> announced = engine::ImageDecoder::SizeOf(bytes);
    fuzz::Check(announced && announced->Width == image->Width && announced->Height == image->Height,
                "the picture is not the size its header announced");
    std::string pngError;
    const bool png = engine::ImageDecoder::FormatOf(bytes) == engine::ImageFormat::Png;
    if (!png) fuzz::Check(!engine::ImageDecoder::Decode(bytes, pngError, engine::ImageAccept::PngOnly), "a PNG-only decode took another format");
    SDL_ClearError();
    return 0;
}
