/*
 * Checks the sizes read from SVG and PNG headers, the sizes, borders and frames of the shipped
 * sprites and default sheet, and that a missing or broken asset gives an empty result plus a log
 * message naming it. Tests of file handling write their own files into a TempFolder, while the
 * named sprites and the default sheet need the shipped assets to be found.
 */
#include "UiTestSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFile.h"
#include "engine/ui/SpriteSheet.h"

namespace ui_test {
namespace {

TEST(UiSpriteFile, ReadsTheDeclaredSizeWithoutDecoding) {
    struct Case {
        const char* Document;
        Vector2 Size;
    };
    // Plain or px width and height win over the viewBox, so the second case is 10 x 20 and not 5 x
    // 5. A percentage gives no size of its own and falls back to the viewBox.
    for (Case c : {Case{"<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'/>", {64, 32}},
                   Case{"<?xml version='1.0'?>\n<svg width=\"10px\" height=\"20px\" viewBox=\"0 0 5 5\">", {10, 20}},
                   Case{"<svg viewBox=\"0 0 96 48\">", {96, 48}},
                   Case{"<svg viewBox=\"0,0,12,6\" width=\"100%\">", {12, 6}},
                   Case{"<svg>", {0, 0}},
                   Case{"not a picture", {0, 0}}})
        EXPECT_EQ(SpriteFile::SvgSize(c.Document), c.Size) << c.Document;
    // Width and height are big-endian numbers at bytes 16 and 20: 0x012c is 300. Cut at 20 bytes
    // the height is missing, and the whole size becomes zero.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0,    0,   1,   0x2c, 0,   0,    0,    7};
    EXPECT_EQ(SpriteFile::PngSize({reinterpret_cast<const char*>(png), sizeof png}), (Vector2{300, 7}));
    EXPECT_EQ(SpriteFile::PngSize({reinterpret_cast<const char*>(png), 20}), (Vector2{0, 0}));

    TempFolder temp;
    std::string path = temp.Write("a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'/>");
    EXPECT_EQ(SpriteFile::NativeSize(path), (Vector2{8, 4}));
    // The same path with new content must give the new size, so a size remembered by path alone
    // would fail here.
    EXPECT_EQ(SpriteFile::NativeSize(temp.Write("a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='40'/>")),
              (Vector2{16, 40}));
    EXPECT_EQ(SpriteFile::NativeSize((temp.Path() / "missing.svg").string()), (Vector2{0, 0}));
}

TEST(UiSpriteAssets, ShippedSpritesDeclareTheirSize) {
    for (const char* name : {"block_tile", "panel", "button", "star", "gem", "heart", "coin", "icon_undo", "icon_reroll",
                             "icon_rotate", "icon_hammer", "icon_shake"}) {
        Sprite sprite = Sprite::Named(name);
        ASSERT_FALSE(sprite.Empty()) << name;
        EXPECT_GT(sprite.NativeSize().x, 0) << name;
        EXPECT_GT(sprite.NativeSize().y, 0) << name;
    }
    Sprite panel = Sprite::Named("panel");
    EXPECT_EQ(panel.Border(), (RectOffset{32, 32, 32, 32}));
    EXPECT_TRUE(Sprite::Named("star").Border().IsZero());

    LogCapture log;
    EXPECT_TRUE(Sprite::Named("no_such_sprite").Empty());
    EXPECT_TRUE(log.Contains("no_such_sprite"));
}

TEST(UiSpriteAssets, DefaultSheetHasDigitsAndIcons) {
    auto sheet = SpriteSheet::Default();
    // Seven columns by two rows: indices 0 to 13 are valid, while 14 and -1 give null.
    ASSERT_EQ(sheet->Count(), 14u);
    for (int digit = 0; digit < 10; ++digit) EXPECT_EQ(sheet->IndexOf("digit" + std::to_string(digit)), digit);
    const Sprite* coin = sheet->Get("coin");
    ASSERT_NE(coin, nullptr);
    // The eleventh cell of a 7-column grid: row 2 from the top of a 2-row, 128-high sheet.
    EXPECT_EQ(coin->Region(), (Rect{192, 0, 64, 64}));
    // Regions count y from the bottom, so the top row of the 128-high sheet starts at 128 - 64 =
    // 64.
    EXPECT_EQ(sheet->Get(0)->Region(), (Rect{0, 64, 64, 64}));
    EXPECT_EQ(sheet->Get(14), nullptr);
    EXPECT_EQ(sheet->Get(-1), nullptr);
}

TEST(UiSpriteAssets, BrokenSheetLogsItsNameAndHasNoFrames) {
    TempFolder temp;
    temp.Write("pic.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'/>");
    for (const char* json : {"{", "[]", "{\"frames\": []}", "{\"image\": \"missing.svg\", \"frames\": []}",
                             "{\"image\": \"pic.svg\", \"frames\": [{\"rect\": [0, 0, 0, 8]}]}",
                             "{\"image\": \"pic.svg\", \"cell\": [8, 8]}", "{\"image\": \"pic.svg\"}"}) {
        // A fresh capture for each case, so that a message from an earlier one can't satisfy the
        // check.
        LogCapture log;
        auto sheet = SpriteSheet::FromJson(json, temp.Path(), "broken_sheet.json");
        EXPECT_EQ(sheet->Count(), 0u) << json;
        EXPECT_TRUE(log.Contains("broken_sheet.json")) << json;
    }
    LogCapture log;
    EXPECT_EQ(SpriteSheet::Load("sprites/no_such_sheet.json")->Count(), 0u);
    EXPECT_TRUE(log.Contains("no_such_sheet.json"));
}

} // namespace
} // namespace ui_test
