/*
 * Draws a coloured rect or a tinted sprite, and reports the sprite's size to the layout. Render
 * fits the rect to the aspect, asks the texture cache for a raster of the matching pixel size, has
 * ImageMesh cut the rect into quads or a fan, and maps their shares of the sprite region onto the
 * texture. Replacing the sprite drops the cached texture and raises a version number, which is how
 * the layout learns of the change.
 */
#include "engine/ui/Image.h"

#include "engine/render/IRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/LayoutHash.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Sprites are never rasterised larger than this on a side, whatever the rect.
constexpr float MaxTexturePixels = 4096;

// Never below 1, so a sliver of 0.2 pixels still gets a valid texture size.
int TexturePixels(float pixels) { return static_cast<int>(std::clamp(std::round(pixels), 1.f, MaxTexturePixels)); }

} // namespace

void Image::SetSprite(engine::Sprite value) {
    if (value == sprite) return;
    sprite = std::move(value);
    texture.Reset();
    ++spriteVersion;
}

void Image::SetSprite(std::string path) {
    // A path identifies only a sprite without pixels of its own; one that holds pixels goes on to
    // the full comparison.
    if (path == sprite.Path() && !sprite.Pixels()) return;
    SetSprite(path.empty() ? engine::Sprite() : engine::Sprite::FromFile(std::move(path)));
}

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.f, 1.f); }

void Image::SetNativeSize() {
    Vector2 native = sprite.NativeSize();
    // An image without a known sprite size keeps its rect.
    if (native.x > 0 && native.y > 0) GetTransform().SetSize(native);
}

float Image::PreferredSize(int axis) const {
    // Zero rather than the negative "no opinion": an image without a sprite asks for no room.
    if (sprite.Empty()) return 0;
    if (Type == ImageType::Sliced) {
        const RectOffset& b = sprite.Border();
        return axis == 0 ? b.Horizontal() : b.Vertical();
    }
    Vector2 native = sprite.NativeSize();
    return axis == 0 ? native.x : native.y;
}

uint64_t Image::LayoutVersion() const {
    LayoutHash hash;
    // The sprite and the type are all that PreferredSize depends on; colour or fill changes need
    // no rebuild.
    hash.Mix(spriteVersion);
    hash.Mix(static_cast<int>(Type));
    return hash.Value;
}

PixelSize Image::RasterPixels(const engine::Sprite& value, Rect rect, float canvasScale) const {
    const Vector2 native = value.NativeSize();
    const Vector2 source = value.SourceSize();
    // Pixels per sprite unit on screen: a sliced sprite keeps its borders at one unit a pixel.
    const float ppu = canvasScale;
    Vector2 perUnit{ppu, ppu};
    // The rect shows only the region, so the whole source is scaled by the region's ratio. A
    // region 100 wide in a source 400 wide, drawn 200 wide at canvas scale 2, gives 4 pixels a
    // unit and a raster 1600 wide.
    if (Type != ImageType::Sliced && native.x > 0 && native.y > 0) perUnit = {rect.width * ppu / native.x, rect.height * ppu / native.y};
    return source.x > 0 && source.y > 0 ? PixelSize{TexturePixels(source.x * perUnit.x), TexturePixels(source.y * perUnit.y)}
                                        : PixelSize{TexturePixels(rect.width * ppu), TexturePixels(rect.height * ppu)};
}

PixelSize Image::RasterPixels(const engine::Sprite& value, float canvasScale) const {
    Rect rect = GetTransform().LocalRect();
    // The same aspect step as in Render, so both arrive at the same pixel size.
    if (Type != ImageType::Sliced && PreserveAspect) rect = ImageMesh::PreserveAspect(rect, value.NativeSize(), GetTransform().Pivot());
    return RasterPixels(value, rect, canvasScale);
}

void Image::Render(RenderContext& context) {
    Rect rect = GetTransform().LocalRect();
    Color tint = color;
    tint.a *= context.Alpha;
    if (rect.width <= 0 || rect.height <= 0 || tint.a <= 0) return;
    IRenderer& renderer = context.Renderer;

    if (sprite.Empty()) {
        // With no sprite there are no borders or aspect to keep, so simple and sliced are both a
        // plain rect.
        if (Type != ImageType::Filled) {
            renderer.FillRect(context.World, rect, tint);
            return;
        }
        ImageMesh mesh = ImageMesh::Filled(rect, Fill, FillOrigin, FillClockwise, fillAmount);
        for (const ImageQuad& quad : mesh.Quads) renderer.FillRect(context.World, quad.Local, tint);
        if (mesh.FanLocal.size() >= 3) {
            std::vector<Vertex> vertices;
            // FillRect takes the transform along with a local rect, but fan vertices must already
            // be in world space.
            for (Vector2 p : mesh.FanLocal) vertices.push_back({context.World.Apply(p), {}});
            renderer.DrawFan(TextureRef(), vertices, tint);
        }
        return;
    }

    Vector2 native = sprite.NativeSize();
    Vector2 source = sprite.SourceSize();
    // Must come before the raster size is worked out, or the texture would be sized for the
    // unfitted rect.
    if ((Type != ImageType::Sliced && PreserveAspect)) rect = ImageMesh::PreserveAspect(rect, native, GetTransform().Pivot());
    TextureRef drawn = texture.Get(renderer, sprite, RasterPixels(sprite, rect, context.CanvasScale));
    if (!drawn) return;

    // Shares of the region to texture pixels; a sprite of unknown size is its whole texture.
    Rect region = sprite.Region();
    Vector2 scale{1, 1};
    if (source.x > 0 && source.y > 0) {
        // Texture pixels per source unit: a source 100 wide rasterised at 400 gives 4, so a region
        // starting at 25 starts at pixel 100.
        scale = {drawn.Width() / source.x, drawn.Height() / source.y};
    } else {
        region = {0, 0, static_cast<float>(drawn.Width()), static_cast<float>(drawn.Height())};
        // Sliced needs a size to set the borders against, so the texture's own stands in for the
        // unknown one.
        native = {region.width, region.height};
    }
    auto toTexture = [&](const Rect& uv) {
        return Rect{(region.x + uv.x * region.width) * scale.x, (region.y + uv.y * region.height) * scale.y,
                    uv.width * region.width * scale.x, uv.height * region.height * scale.y};
    };

    ImageMesh mesh;
    switch (Type) {
    case ImageType::Simple: mesh = ImageMesh::Simple(rect); break;
    case ImageType::Sliced: mesh = ImageMesh::Sliced(rect, native, sprite.Border(), FillCenter); break;
    case ImageType::Filled: mesh = ImageMesh::Filled(rect, Fill, FillOrigin, FillClockwise, fillAmount); break;
    }
    for (const ImageQuad& quad : mesh.Quads) renderer.DrawTexture(drawn, toTexture(quad.Uv), context.World, quad.Local, tint);
    if (mesh.FanLocal.size() >= 3) {
        std::vector<Vertex> vertices;
        vertices.reserve(mesh.FanLocal.size());
        float w = static_cast<float>(drawn.Width()), h = static_cast<float>(drawn.Height());
        for (size_t i = 0; i < mesh.FanLocal.size(); ++i) {
            Vector2 uv = mesh.FanUv[i];
            // Unlike DrawTexture, which is given texture pixels, the fan takes coordinates as
            // shares of the texture, hence the division by w and h.
            vertices.push_back({context.World.Apply(mesh.FanLocal[i]),
                                {(region.x + uv.x * region.width) * scale.x / w, (region.y + uv.y * region.height) * scale.y / h}});
        }
        renderer.DrawFan(drawn, vertices, tint);
    }
}

} // namespace engine
