/*
 * Checks the art files themselves: the SVG sprites, the borders in sprites.json and the tags in
 * DefaultTheme.json. Sprite names come from the folder, so a new sprite is tested without a change
 * here. One test reads the SVG source for things the rasteriser would drop or misread. Two others
 * draw sprites with the software renderer and compare pixels, either with the Clear background or
 * within the sprite. The theme test compares the tags with the names the game looks up.
 */
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureRef.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFile.h"
#include "foundation/BlockID.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace shell_art_tests {
namespace {

using namespace engine;

// A colour no sprite uses, so whatever differs from it was drawn by the sprite.
constexpr Color Clear{0, 1, 0};

std::vector<std::string> SpriteNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::PathOf("sprites")))
        if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
    // The directory iterator promises no order, so sorting keeps the order of the failures stable.
    std::sort(names.begin(), names.end());
    return names;
}

// A missing file gives null, and broken text gives a discarded value because the last argument
// turns exceptions off. Neither is an object, so the callers' is_object() checks fail cleanly
// instead of throwing.
nlohmann::json ReadJson(std::string_view asset) {
    std::optional<std::string> text = Assets::ReadText(asset);
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
}

// Keeps the texture's size beside the pixels of the frame. The frame is made at the size asked
// for, so only the texture's own size can show that a sprite was loaded at another one.
struct Raster {
    PixelBuffer Pixels;
    int TextureWidth = 0;
    int TextureHeight = 0;
};

// The sprite rasterised to w x h by the software renderer and drawn over Clear.
Raster Rasterise(const Sprite& sprite, int w, int h) {
    SoftwareRenderer renderer(w, h);
    renderer.BeginFrame(Clear);
    TextureRef texture = renderer.LoadTexture(sprite.Path(), w, h);
    renderer.DrawTexture(texture, {}, Matrix2D::Identity(), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                         Color::White());
    renderer.EndFrame();
    return {renderer.ReadPixels(), texture.Width(), texture.Height()};
}

// Compares each colour channel on its own and leaves alpha out. The tolerance is inclusive: with
// 8, a green of 247 still matches 255 and 246 does not.
bool Same(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class ArtAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot("");
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        names = SpriteNames();
        // With no names the loops in the tests would run zero times and pass without checking a
        // sprite.
        ASSERT_FALSE(names.empty());
    }
    SdlContext sdl;
    std::vector<std::string> names;
};

// What the rasteriser draws: anything else is dropped without a word, so a
// picture would silently lose parts.
TEST_F(ArtAssets, EverySpriteIsAnSvgDocumentTheRasteriserReadsInFull) {
    const std::set<std::string> elements{"svg",     "defs",           "g",              "path", "rect",
                                         "circle",  "ellipse",        "polygon",        "polyline",
                                         "line",    "linearGradient", "radialGradient", "stop"};
    const std::set<std::string> refused{"style", "class", "filter", "mask", "clip-path"};
    const std::set<std::string> gradientCoordinates{"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
    // Captures the id inside a reference: "url(#sky)" gives "sky".
    const std::regex reference(R"(url\(#([^)]+)\))");

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::filesystem::path path = Assets::PathOf("sprites/" + name + ".svg");
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_file(path.c_str());
        ASSERT_TRUE(parsed) << parsed.description();
        pugi::xml_node root = document.document_element();
        ASSERT_STREQ(root.name(), "svg");

        // A plain pixel size: the engine refuses a document without one.
        char* end = nullptr;
        // strtof leaves end at the first character it could not read, so "64px" stops at the "p"
        // and fails below. A missing attribute reads as an empty string and gives 0, which fails
        // as well.
        float width = std::strtof(root.attribute("width").value(), &end);
        EXPECT_TRUE(width > 0 && *end == '\0') << "width '" << root.attribute("width").value() << "'";
        float height = std::strtof(root.attribute("height").value(), &end);
        EXPECT_TRUE(height > 0 && *end == '\0') << "height '" << root.attribute("height").value() << "'";
        // The engine's own size reader gets a tag built from the same two attributes and must come
        // to the same numbers as strtof.
        EXPECT_EQ(SpriteFile::SvgSize(std::string(R"(<svg width=")") + root.attribute("width").value() +
                                      R"(" height=")" + root.attribute("height").value() + R"(">)"),
                  (Vector2{width, height}));
        // A view box of another shape would be letterboxed inside the size.
        if (pugi::xml_attribute box = root.attribute("viewBox")) {
            float x = 0, y = 0, w = 0, h = 0;
            // The format allows only white space between the numbers: "0,0,64,64" stops after the
            // first and fails.
            ASSERT_EQ(std::sscanf(box.value(), "%f %f %f %f", &x, &y, &w, &h), 4) << box.value();
            // Only the proportions have to agree. A box of 48 by 24 fits a size of 64 by 32, since
            // both ratios are 2.
            EXPECT_NEAR(w / h, width / height, 0.001) << "viewBox " << box.value();
        }

        // Ids and references are gathered over the whole document and compared after the walk,
        // because a shape may come before the gradient it uses.
        std::set<std::string> gradients;
        std::vector<std::pair<std::string, std::string>> uses; // element, referenced id
        // The path takes in the root and every element below it, but no text or comments.
        for (const pugi::xpath_node& found : root.select_nodes("descendant-or-self::*")) {
            pugi::xml_node node = found.node();
            std::string element = node.name();
            EXPECT_TRUE(elements.count(element)) << "<" << element << "> is not drawn";
            bool gradient = element == "linearGradient" || element == "radialGradient";
            if (gradient) gradients.insert(node.attribute("id").value());
            // Box units are the SVG default, so a gradient without a gradientUnits attribute
            // counts as using them.
            bool boxUnits = gradient && std::string(node.attribute("gradientUnits").value()) != "userSpaceOnUse";
            for (pugi::xml_attribute attribute : node.attributes()) {
                std::string key = attribute.name(), value = attribute.value();
                EXPECT_FALSE(refused.count(key)) << "<" << element << "> uses " << key;
                // A bare fraction in box units is read as a length in pixels: the whole
                // shape then shows the last stop. Percentages are read as intended.
                if (boxUnits && gradientCoordinates.count(key)) {
                    EXPECT_TRUE(!value.empty() && value.back() == '%')
                        << "<" << element << " id='" << node.attribute("id").value() << "'> " << key << "=\"" << value
                        << "\" needs a percentage";
                }
                // Searches the value of every attribute, so fill and stroke are covered alike. The
                // default-made iterator, last, marks the end of the matches.
                for (std::sregex_iterator it(value.begin(), value.end(), reference), last; it != last; ++it)
                    uses.emplace_back(element, (*it)[1].str());
            }
        }
        // Only gradient ids were gathered, so a reference to any other kind of element fails even
        // when that id exists.
        for (const auto& [element, id] : uses) EXPECT_TRUE(gradients.count(id)) << "<" << element << "> uses #" << id;
    }
}

TEST_F(ArtAssets, EverySpriteLoadsAtItsDeclaredSizeAndDrawsSomething) {
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new capture for each sprite, so a logged error is reported under the sprite that
        // caused it.
        LogCapture log;
        Sprite sprite = Sprite::Named(name);
        ASSERT_FALSE(sprite.Empty());
        Vector2 size = sprite.NativeSize();
        ASSERT_GT(size.x, 0);
        ASSERT_GT(size.y, 0);
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);

        Raster raster = Rasterise(sprite, w, h);
        EXPECT_EQ(raster.TextureWidth, w);
        EXPECT_EQ(raster.TextureHeight, h);
        ASSERT_EQ(raster.Pixels.Width, w);
        ASSERT_EQ(raster.Pixels.Height, h);
        // Clear again, as the bytes read back from the frame: a green of 1 becomes 255.
        Rgba8 clear{0, 255, 0, 255};
        int inked = 0;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                if (!Same(raster.Pixels.At(x, row), clear, 8)) ++inked;
        // More than a fiftieth of the area must be drawn. For 64 by 64 pixels, 4096 / 50 gives 81,
        // so at least 82 have to differ from the background.
        EXPECT_GT(inked, w * h / 50) << "only " << inked << " of " << w * h << " pixels drawn";
        for (const LogLine& line : log.Lines()) EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
    }
}

// A sliced sprite stretches the band between its borders, so that band must
// look the same all along; a highlight or a curve there would smear.
TEST_F(ArtAssets, SlicedSpritesAreFlatWhereTheyStretch) {
    nlohmann::json document = ReadJson("sprites/sprites.json");
    ASSERT_TRUE(document.is_object() && document.contains("borders") && document["borders"].is_object());
    // An empty table would let the loop pass without testing any sprite.
    ASSERT_FALSE(document["borders"].empty());
    for (const auto& [name, border] : document["borders"].items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Assets::Exists("sprites/" + name + ".svg")) << "no such sprite";
        Sprite sprite = Sprite::Named(name);
        int w = static_cast<int>(sprite.NativeSize().x), h = static_cast<int>(sprite.NativeSize().y);
        int left = border.value("left", 0), right = border.value("right", 0);
        int top = border.value("top", 0), bottom = border.value("bottom", 0);
        // Strictly less, so at least one column, and below one row, is left between the borders to
        // stretch. It also keeps the reference row and column of the loops inside the picture.
        ASSERT_LT(left + right, w);
        ASSERT_LT(top + bottom, h);
        // The engine's borders must match the file, with a side the file leaves out counting as 0.
        EXPECT_EQ(sprite.Border(), (RectOffset{static_cast<float>(left), static_cast<float>(right),
                                               static_cast<float>(top), static_cast<float>(bottom)}));

        PixelBuffer pixels = Rasterise(sprite, w, h).Pixels;
        ASSERT_EQ(pixels.Width, w);
        int rowsOff = 0, columnsOff = 0;
        // The first row of the band is the reference for the rest. With a height of 64 and borders
        // of 20, rows 21 to 43 are compared with row 20, over the full width of the sprite.
        for (int row = top + 1; row < h - bottom; ++row)
            for (int x = 0; x < w; ++x)
                if (!Same(pixels.At(x, row), pixels.At(x, top), 3)) {
                    ++rowsOff;
                    // One differing pixel settles the row, so rowsOff counts rows and not pixels.
                    break;
                }
        // The same comparison turned round: each column of the band against its first one, over
        // the full height.
        for (int x = left + 1; x < w - right; ++x)
            for (int row = 0; row < h; ++row)
                if (!Same(pixels.At(x, row), pixels.At(left, row), 3)) {
                    ++columnsOff;
                    break;
                }
        EXPECT_EQ(rowsOff, 0) << "rows between the top and bottom borders differ";
        EXPECT_EQ(columnsOff, 0) << "columns between the left and right borders differ";
    }
}

// Cells, tiles, goals and popups look their pictures up by these tags; a
// missing one leaves an empty picture on screen.
TEST_F(ArtAssets, DefaultThemeHasEveryTagThePlayAndPopupsAskForAndOnlyRealSprites) {
    nlohmann::json theme = ReadJson("themes/DefaultTheme.json");
    ASSERT_TRUE(theme.is_object());
    ASSERT_TRUE(theme.contains("colorTags") && theme["colorTags"].is_array());
    ASSERT_TRUE(theme.contains("spriteTags") && theme["spriteTags"].is_array());

    // "#" with six hex digits, or eight. regex_match must fit the whole value, so seven digits or
    // trailing text fail.
    const std::regex colour("#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?");
    std::map<std::string, std::string> colours, sprites;
    for (const nlohmann::json& tag : theme["colorTags"]) {
        std::string name = tag.value("tagName", ""), value = tag.value("tagColor", "");
        EXPECT_FALSE(name.empty()) << tag.dump();
        EXPECT_TRUE(std::regex_match(value, colour)) << name << ": '" << value << "'";
        // Lookups take the first match, so a second entry would never be seen.
        EXPECT_TRUE(colours.emplace(name, value).second) << "colour tag " << name << " twice";
    }
    for (const nlohmann::json& tag : theme["spriteTags"]) {
        std::string name = tag.value("tagName", ""), sprite = tag.value("tagSprite", "");
        EXPECT_FALSE(name.empty()) << tag.dump();
        // A theme may point at an SVG or a PNG picture, although the other tests here list only
        // the SVG ones.
        EXPECT_TRUE(Assets::Exists("sprites/" + sprite + ".svg") || Assets::Exists("sprites/" + sprite + ".png"))
            << name << " -> '" << sprite << "'";
        EXPECT_TRUE(sprites.emplace(name, sprite).second) << "sprite tag " << name << " twice";
    }

    std::vector<std::string> wanted{"GPBG", "Background1", "Background2", "Background3", "Background4",
                                    "Undo", "Reroll",      "Rotate",      "Hammer",      "Shake"};
    // Adds Block1 to Block7, one tag for each colour of an ordinary block.
    for (int colourId = 1; colourId <= 7; ++colourId) wanted.push_back("Block" + std::to_string(colourId));
    // Every special content is drawn by its own name; gems also by their panel names.
    for (const auto& [id, name] : EnumNames<BlockID>::Entries) {
        // Empty has no picture to ask for, and Block is covered by the numbered tags above.
        if (id == BlockID::Empty || id == BlockID::Block) continue;
        wanted.emplace_back(name);
        // Picks the gems by their place in the enum, so this depends on the order of BlockID: a
        // gem added outside Sapphire to Pearl would not be checked for a panel tag. RubyC and
        // RubyR share RubyUI, and the other gems add "UI" to their own name.
        if (id >= BlockID::Sapphire && id <= BlockID::Pearl)
            wanted.push_back(id == BlockID::RubyC || id == BlockID::RubyR ? "RubyUI" : std::string(name) + "UI");
    }
    // Only missing tags fail here; the theme may hold more than the wanted ones.
    for (const std::string& tag : wanted) EXPECT_TRUE(sprites.count(tag)) << "no sprite tag " << tag;
    for (const char* tag : {"PopUpText", "PopUpButton", "UnlockThemeButton", "PopUpTitle"})
        EXPECT_TRUE(colours.count(tag)) << "no colour tag " << tag;
}

} // namespace
} // namespace shell_art_tests
