#include "UiRenderSupport.h"

#include "engine/input/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

namespace ui_test {
namespace {

class UiSpriteRenderer : public UiRenderFixture {
protected:
    SpriteRenderer& AddSprite(const std::string& name, Vector2 at, Color color, int layer = 0, int order = 0) {
        GameObject& object = scene->CreateObject(name);
        object.GetTransform().SetLocalPosition({at.x, at.y, 0});
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSprite(square);
        sprite.Color = color;
        sprite.SortingLayer = layer;
        sprite.SortingOrder = order;
        return sprite;
    }
    void SetUp() override {
        UiRenderFixture::SetUp();
        square = Sprite::FromFile(temp.Write("square.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                                           "<rect width='100' height='100' fill='#ffffff'/></svg>"));
    }
    Sprite square;
};

TEST_F(UiSpriteRenderer, SortsByLayerThenOrderThenTreeOrder) {
    // Without a camera a world unit is a pixel; 100 pixels a unit makes these one unit wide.
    auto place = [&](const char* name, float x, Color c, int layer, int order) {
        SpriteRenderer& s = AddSprite(name, {x, 500}, c, layer, order);
        s.PixelsPerUnit = 1;
        return &s;
    };
    // Each 100 wide around its x; the one with layer 1 is created before the later of two equals.
    place("High order", 500, {1, 0, 0}, 0, 5);
    place("Upper layer", 700, {0, 1, 0}, 1, -3);
    place("Low order", 560, {0, 0, 1}, 0, 0);
    place("Same order later", 640, {1, 1, 0}, 0, 0);

    PixelBuffer frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 470, 500, {1, 0, 0}));
    EXPECT_TRUE(PixelIs(frame, 530, 500, {1, 0, 0})); // order 5 over order 0
    EXPECT_TRUE(PixelIs(frame, 580, 500, {0, 0, 1}));
    EXPECT_TRUE(PixelIs(frame, 600, 500, {1, 1, 0})); // the later of equals on top
    EXPECT_TRUE(PixelIs(frame, 660, 500, {0, 1, 0})); // a higher layer over any order
    EXPECT_TRUE(PixelIs(frame, 720, 500, {0, 1, 0}));
}

TEST_F(UiSpriteRenderer, DrawsThroughTheMainCameraBeforeTheCanvases) {
    // Five units above and below the centre: 192 pixels a unit on a 1920-pixel screen.
    GameObject& eye = scene->CreateObject("Camera");
    eye.AddComponent<Camera>().OrthographicSize = 5;
    eye.GetTransform().SetLocalPosition({1, 0, 0});
    SpriteRenderer& block = AddSprite("Block", {1, 0}, {0.2f, 0.8f, 0.3f});
    block.Size = {1, 1};
    SpriteRenderer& off = AddSprite("Off", {2, 1}, {0.9f, 0.3f, 0.2f, 0.5f});
    float ppu = 0;
    SceneRenderer::WorldView(driver.Runtime, {1080, 1920}, &ppu);
    EXPECT_FLOAT_EQ(ppu, 192);

    PixelBuffer frame = Draw();
    // One unit square at the screen's centre.
    EXPECT_TRUE(PixelIs(frame, 540, 960, {0.2f, 0.8f, 0.3f}));
    EXPECT_TRUE(PixelIs(frame, 540 + 90, 960 + 90, {0.2f, 0.8f, 0.3f}));
    EXPECT_TRUE(PixelIs(frame, 540 + 100, 960, Background));
    // One unit right and up, 100 sprite pixels at 100 a unit: 192 pixels across, half faded.
    EXPECT_TRUE(PixelIs(frame, 540 + 192 + 90, 960 + 192 + 90, Mix({0.9f, 0.3f, 0.2f}, Background, 0.5f)));
    EXPECT_TRUE(PixelIs(frame, 540 + 192 + 100, 960 + 192, Background));

    // A canvas, even one sorted below the others, is drawn over the world.
    canvas->SetSortOrder(-5);
    AddImage(*canvasObject, "Panel", {500, 900, 80, 80}, {0, 0, 1});
    frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 540, 960, {0, 0, 1}));
    EXPECT_TRUE(PixelIs(frame, 620, 960, {0.2f, 0.8f, 0.3f}));

    // Flipped and scaled by its object, and gone with it.
    block.GetGameObject().GetTransform().SetLocalScale({2, 2, 1});
    frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 540 + 180, 960, {0.2f, 0.8f, 0.3f}));
    block.GetGameObject().SetActive(false);
    frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 620, 960, Background));
}

} // namespace
} // namespace ui_test
