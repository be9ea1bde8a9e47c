/*
 * Sends pictures through the PNG codec and back, then feeds it damaged data and checks that each
 * failure gives no picture and a fitting reason. PngCodec reports its reasons in the log, so those
 * tests capture it, while ImageDecoder hands its reason back in a string. The JPEG test covers
 * recognising the format, reading the size and decoding.
 */
#include "engine/core/Log.h"
#include "engine/services/ImageDecoder.h"
#include "engine/services/PngCodec.h"
#include "ImageBytes.h"
#include "ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;
using engine::test::PatternImage;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Rewrites the size in a PNG's header (and leaves its checksum stale).
std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    // A PNG stores the width at byte 16 and the height at byte 20, after the signature and the
    // header chunk's length and type. Both are big-endian: 100000 is written as 00 01 86 A0.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

TEST(ServicesPngCodec, EncodeThenDecodeGivesBackEveryPixel) {
    // A single pixel, odd sizes and a wider picture, so that mistakes in row length or padding
    // would show.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{7, 5}, std::pair{64, 33}}) {
        PixelBuffer original = PatternImage(width, height);
        auto png = PngCodec::Encode(original);
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(ImageDecoder::FormatOf(*png), ImageFormat::Png);
        EXPECT_EQ(ImageDecoder::SizeOf(*png), (PixelSize{width, height}));
        auto decoded = PngCodec::Decode(*png);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Width, width);
        EXPECT_EQ(decoded->Height, height);
        EXPECT_EQ(decoded->Rgba, original.Rgba) << width << "x" << height;
    }
}

TEST(ServicesPngCodec, RefusesToEncodeAPictureWhoseBytesDoNotMatchItsSize) {
    LogCapture log;
    PixelBuffer shortBuffer = PatternImage(4, 4);
    // 4 x 4 pixels need 64 bytes; this leaves 63.
    shortBuffer.Rgba.pop_back();
    EXPECT_FALSE(PngCodec::Encode(shortBuffer).has_value());
    EXPECT_FALSE(PngCodec::Encode(PixelBuffer{}).has_value());
    // One message for each of the two refusals.
    EXPECT_EQ(log.Count("[PngCodec] Encode"), 2u);
}

TEST(ServicesPngCodec, BrokenBytesFailCleanlyWithAReason) {
    std::vector<uint8_t> png = *PngCodec::Encode(PatternImage(32, 32));
    std::vector<uint8_t> half(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> scrambled = png;
    // Skips the signature and header chunk, which take 33 bytes, and the closing chunk of 12. The
    // size can still be read and the damage lies in the data between.
    for (size_t i = 40; i < scrambled.size() - 12; i += 3) scrambled[i] ^= 0x5A;
    // Eight bytes are enough to be recognised as PNG, so the failure must come from the missing
    // header and not from the format check.
    std::vector<uint8_t> signatureOnly(png.begin(), png.begin() + 8);

    struct Case {
        const char* What;
        std::vector<uint8_t> Data;
        const char* Says;
    };
    const Case cases[] = {
        {"no bytes", {}, "no bytes"},
        {"text", Bytes("<html>404 Not Found</html>"), "not a PNG picture"},
        {"a JPEG", test::EncodeJpeg(PatternImage(8, 8)), "not a PNG picture"},
        {"signature only", signatureOnly, "unreadable PNG header"},
        {"cut in half", half, "broken PNG"},
        {"scrambled data", scrambled, "broken PNG"},
        {"huge claimed size", WithClaimedSize(png, 100000, 100000), "too large"},
        {"zero width", WithClaimedSize(png, 0, 32), "empty or too large"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the checks.
        LogCapture log;
        EXPECT_FALSE(PngCodec::Decode(c.Data).has_value()) << c.What;
        EXPECT_TRUE(log.Contains("[PngCodec] Decode: ")) << c.What;
        EXPECT_TRUE(log.Contains(c.Says)) << c.What << " should say " << c.Says;
    }
}

TEST(ServicesImageDecoder, DecodesJpegToRgbaAndReadsItsSize) {
    PixelBuffer original = test::SolidImage(40, 24, {200, 40, 90, 255});
    std::vector<uint8_t> jpeg = test::EncodeJpeg(original);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(ImageDecoder::FormatOf(jpeg), ImageFormat::Jpeg);
    EXPECT_EQ(ImageDecoder::SizeOf(jpeg), (PixelSize{40, 24}));
    std::string error;
    auto decoded = ImageDecoder::Decode(jpeg, error);
    ASSERT_TRUE(decoded.has_value()) << error;
    ASSERT_EQ(decoded->Width, 40);
    ASSERT_EQ(decoded->Height, 24);
    Rgba8 pixel = decoded->At(20, 12);
    // JPEG is lossy, so even a solid colour may come back a few levels off. It stores no alpha, so
    // the decoder has to fill in exactly 255.
    EXPECT_NEAR(pixel.r, 200, 6);
    EXPECT_NEAR(pixel.g, 40, 6);
    EXPECT_NEAR(pixel.b, 90, 6);
    EXPECT_EQ(pixel.a, 255);

    // The same bytes decoded above, now refused because of their format alone.
    EXPECT_FALSE(ImageDecoder::Decode(jpeg, error, ImageAccept::PngOnly).has_value());
    // Four bytes still identify a JPEG but end before its size. The error must be the one from
    // this call, not what the previous refusal left in the string.
    std::vector<uint8_t> header(jpeg.begin(), jpeg.begin() + 4);
    EXPECT_FALSE(ImageDecoder::Decode(header, error).has_value());
    EXPECT_EQ(error, "unreadable JPEG header");
}

} // namespace
