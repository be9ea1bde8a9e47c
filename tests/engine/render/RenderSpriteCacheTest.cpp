/*
 * Follows the sprite cache across simulated launches: the sizes drawn in one are written to a list
 * when it stops, and the next start reads the list and rasterises them ahead. Start must come
 * before the drawing and Stop before the list is read. The cache is one shared object, while the
 * sprites and the list lie in the test's temporary folder. Further tests age entries out of the
 * list and feed it lists it must refuse.
 */
#include "RenderTestSupport.h"

#include "engine/platform/FileSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRasterCache.h"

#include <SDL.h>

namespace render_test {
namespace {

using Entry = SpriteSizesFormat::Entry;

// The sprites one launch draws are made ahead at the next: a sprite folder of
// two pictures, a data folder, and launches as Start and Stop.
class RenderSpriteCache : public RenderFixture {
protected:
    RenderSpriteCache() {
        std::filesystem::create_directories(sprites);
        temp.Write("sprites/dot.svg", SolidSvg(10, 10, "#ff0000"));
        temp.Write("sprites/bar.svg", SolidSvg(20, 10, "#00ff00"));
    }
    // The cache outlives the test, so it is stopped here even when a test ends early, and before
    // the base class is torn down.
    ~RenderSpriteCache() override { cache.Stop(); }

    std::string Sprite(const char* name) const { return (sprites / name).string(); }
    void Launch() { cache.Start(list, sprites); }
    // One launch that draws `drawn` (file, width, height) with a renderer of its own.
    void LaunchDrawing(const std::vector<Entry>& drawn) {
        Launch();
        // A new renderer for each launch holds no textures from the one before, so every size is
        // asked for afresh.
        SoftwareRenderer renderer(64, 64);
        for (const Entry& e : drawn) ASSERT_TRUE(renderer.LoadTexture(Sprite(e.File.c_str()), e.Width, e.Height));
        cache.Stop();
    }
    // A missing list and one that does not read both come back empty; the reason is dropped.
    std::vector<Entry> Listed() {
        std::optional<std::string> text = FileSystem::ReadAll(list);
        if (!text) return {};
        std::string reason;
        return SpriteSizesFormat::Read(*text, reason).value_or(std::vector<Entry>{});
    }

    SpriteRasterCache& cache = SpriteRasterCache::Shared();
    std::filesystem::path sprites = temp / "sprites";
    std::filesystem::path list = temp / SpriteRasterCache::FileName;
};

TEST_F(RenderSpriteCache, TheSizesOneLaunchDrewAreMadeAheadAtTheNext) {
    // The dot is drawn twice at one size but must be listed once.
    LaunchDrawing({{"dot.svg", 32, 32}, {"bar.svg", 40, 20}, {"dot.svg", 32, 32}});
    EXPECT_EQ(Listed(), (std::vector<Entry>{{"dot.svg", 32, 32, 0}, {"bar.svg", 40, 20, 0}}));

    Launch();
    EXPECT_EQ(cache.WaitUntilMade(), 2u);
    // Taking hands the surface over: the caller frees it, and a second request for it finds
    // nothing.
    SDL_Surface* made = cache.Take(Sprite("bar.svg"), 40, 20);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->w, 40);
    EXPECT_EQ(made->h, 20);
    EXPECT_EQ(made->format->format, SDL_PIXELFORMAT_ARGB8888);
    SDL_FreeSurface(made);
    EXPECT_EQ(cache.Take(Sprite("bar.svg"), 40, 20), nullptr) << "taken once";
    EXPECT_EQ(cache.Take(Sprite("bar.svg"), 80, 40), nullptr) << "a size not drawn before";
    EXPECT_EQ(cache.Take((temp / "elsewhere" / "dot.svg").string(), 32, 32), nullptr) << "only the sprite folder";

    // The renderer takes what was made: its texture has the pixels of one it rasterised itself.
    SoftwareRenderer renderer(64, 64);
    // The dot has not been taken yet, so its ready-made surface is still there for this load.
    TextureRef dot = renderer.LoadTexture(Sprite("dot.svg"), 32, 32);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot.Width(), 32);
    EXPECT_EQ(dot.Lock()->Pixels().Pixels[0] & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(RenderSpriteCache, SizesNotDrawnForSeveralLaunchesAndRemovedSpritesLeaveTheList) {
    LaunchDrawing({{"dot.svg", 32, 32}, {"bar.svg", 40, 20}});
    std::filesystem::remove(sprites / "bar.svg");
    // Each launch without the dot adds one to its age. At exactly MaxAge it is still listed, while
    // the bar is gone because its file is.
    for (int launch = 1; launch <= SpriteSizesFormat::MaxAge; ++launch) LaunchDrawing({});
    EXPECT_EQ(Listed(), (std::vector<Entry>{{"dot.svg", 32, 32, SpriteSizesFormat::MaxAge}}));
    LaunchDrawing({{"dot.svg", 32, 32}});
    EXPECT_EQ(Listed(), (std::vector<Entry>{{"dot.svg", 32, 32, 0}})) << "drawn again, young again";
    LaunchDrawing({});
    // With the launch above this makes MaxAge + 2 without a drawing, enough to carry the dot past
    // the limit.
    for (int launch = 0; launch <= SpriteSizesFormat::MaxAge; ++launch) LaunchDrawing({});
    EXPECT_TRUE(Listed().empty());
}

struct BrokenList {
    const char* Name;
    const char* Text;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const BrokenList& list, std::ostream* os) { *os << list.Name; }

class RenderSpriteCacheBroken : public RenderSpriteCache, public ::testing::WithParamInterface<BrokenList> {};

// A list that does not read is kept aside as it was, never overwritten, and the launch goes on without it.
TEST_P(RenderSpriteCacheBroken, IsSetAsideAndTheLaunchGoesOn) {
    const std::string text = GetParam().Text;
    temp.Write(SpriteRasterCache::FileName, text);
    LogCapture log;
    LaunchDrawing({{"dot.svg", 16, 16}});
    EXPECT_TRUE(log.Contains(SpriteRasterCache::FileName));
    // The text set aside must equal what was written, byte for byte.
    EXPECT_EQ(FileSystem::ReadAll(temp / (std::string(SpriteRasterCache::FileName) + ".unreadable-1")), text);
    // The new list holds just what this launch drew, with nothing carried over from the refused
    // one.
    EXPECT_EQ(Listed(), (std::vector<Entry>{{"dot.svg", 16, 16, 0}}));
}

// The first case breaks off in the middle of the JSON. The others parse as JSON and must be
// refused for what they say: a file outside the sprite folder, a huge width, a width of 8.5, and a
// version other than 1.
INSTANTIATE_TEST_SUITE_P(
    RenderSpriteLists, RenderSpriteCacheBroken,
    ::testing::Values(BrokenList{"not json", "{\"version\": 1, \"sprites\": ["},
                      BrokenList{"a path", R"({"version":1,"sprites":[{"file":"../secret.svg","width":8,"height":8,"age":0}]})"},
                      BrokenList{"too large", R"({"version":1,"sprites":[{"file":"dot.svg","width":100000,"height":8,"age":0}]})"},
                      BrokenList{"a fraction", R"({"version":1,"sprites":[{"file":"dot.svg","width":8.5,"height":8,"age":0}]})"},
                      BrokenList{"another version", R"({"version":2,"sprites":[]})"}));

} // namespace
} // namespace render_test
