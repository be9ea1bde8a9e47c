#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/PixelQuad.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    ColorBytes bytes = ColorBytes::From(c);
    return {bytes.r, bytes.g, bytes.b, bytes.a};
}

constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// SDL reads a texture's scale mode when its queued copies run, so a change
// has to wait for the copies queued before it.
void UseScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode current;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == mode) return;
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, mode);
}

} // namespace

SdlRenderer::~SdlRenderer() { Release(); }

void SdlRenderer::Attach(SDL_Renderer* native) {
    Release();
    renderer = native;
    if (!renderer) return;
    textures = std::make_unique<TextureCache>(renderer);
    texts = std::make_unique<TextCache>(renderer, *fonts);
    outputHeight = OutputSize().Height;
}

void SdlRenderer::Release() {
    texts.reset();
    textures.reset();
    clips.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
}

void SdlRenderer::SetFontFolders(std::vector<std::string> folders) {
    size_t capacity = texts ? texts->Capacity() : TextCache::DefaultCapacity;
    texts.reset(); // its lines were rendered with the old fonts
    fonts = std::make_unique<FontCache>(std::move(folders));
    if (renderer) texts = std::make_unique<TextCache>(renderer, *fonts, capacity);
}

PixelSize SdlRenderer::OutputSize() const {
    PixelSize size;
    if (renderer) SDL_GetRendererOutputSize(renderer, &size.Width, &size.Height);
    return size;
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!renderer) return;
    outputHeight = OutputSize().Height;
    if (!clips.empty()) {
        Log::Warning("[SdlRenderer] BeginFrame: clip rects left pushed by the last frame");
        clips.clear();
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

void SdlRenderer::FillQuad(const Quad& quad, Color color) {
    if (!renderer || color.a <= 0) return;
    PixelQuad pixels = PixelQuad::From(quad, outputHeight);
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    if (pixels.Kind == PixelQuad::Shape::Upright) {
        // Blending an opaque colour gives the colour itself; copying it is much faster.
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (pixels.Bounds.w > 0 && pixels.Bounds.h > 0) SDL_RenderFillRectF(renderer, &pixels.Bounds);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {pixels.Points[i], c, {0, 0}};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, QuadIndices, 6);
}

void SdlRenderer::DrawTextureQuad(const TextureRef& ref, const Rect& source, const Quad& quad, Color tint) {
    auto texture = ref.Lock();
    if (!renderer || !texture || tint.a <= 0) return;
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    Rect s = source.width > 0 && source.height > 0 ? source : Rect{0, 0, w, h};
    PixelQuad pixels = PixelQuad::From(quad, outputHeight);
    if (pixels.Kind != PixelQuad::Shape::Skewed && (pixels.Bounds.w <= 0 || pixels.Bounds.h <= 0)) return;
    ColorBytes c = ColorBytes::From(tint);

    SDL_Texture* drawn = texture->Native();
    bool tinted = !c.IsWhite() || c.a != 255;
    if (tinted && pixels.Kind != PixelQuad::Shape::Skewed) {
        if (SDL_Texture* baked = texture->Tinted(renderer, c.Rgba())) {
            drawn = baked;
            tinted = false;
        }
    }
    // SDL takes modulation and blending when a draw is queued, so the texture is reset right after.
    bool fadeOpaque = tinted && c.a != 255 && texture->IsOpaque();
    if (fadeOpaque) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    if (tinted && pixels.Kind != PixelQuad::Shape::Skewed) {
        SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(drawn, c.a);
    }

    SDL_Rect from{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(h - s.YMax())),
                  static_cast<int>(std::lround(s.width)), static_cast<int>(std::lround(s.height))};
    switch (pixels.Kind) {
    case PixelQuad::Shape::Upright:
        if (pixels.Bounds.w != from.w || pixels.Bounds.h != from.h) UseScaleMode(renderer, drawn, SDL_ScaleModeLinear);
        SDL_RenderCopyF(renderer, drawn, &from, &pixels.Bounds);
        break;
    case PixelQuad::Shape::Turned:
        // Smooth turning costs several times more than the sharp kind.
        UseScaleMode(renderer, drawn, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(renderer, drawn, &from, &pixels.Bounds, pixels.Angle, nullptr,
                          pixels.Mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        break;
    case PixelQuad::Shape::Skewed: {
        float u0 = s.x / w, u1 = s.XMax() / w;
        float vBottom = 1 - s.y / h, vTop = 1 - s.YMax() / h; // texture rows run top-down
        const SDL_FPoint uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) vertices[i] = {pixels.Points[i], {c.r, c.g, c.b, c.a}, uv[i]};
        SDL_RenderGeometry(renderer, drawn, vertices, 4, QuadIndices, 6);
        break;
    }
    }

    if (tinted && pixels.Kind != PixelQuad::Shape::Skewed) {
        SDL_SetTextureColorMod(drawn, 255, 255, 255);
        SDL_SetTextureAlphaMod(drawn, 255);
    }
    if (fadeOpaque) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
}

void SdlRenderer::PushClip(const Quad& quad) {
    if (!renderer) return;
    PixelQuad pixels = PixelQuad::From(quad, outputHeight);
    float x0 = pixels.Points[0].x, x1 = x0, y0 = pixels.Points[0].y, y1 = y0;
    for (const SDL_FPoint& p : pixels.Points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect clip{std::round(x0), std::round(y0), 0, 0};
    clip.width = std::round(x1) - clip.x;
    clip.height = std::round(y1) - clip.y;
    if (!clips.empty()) {
        const Rect& outer = clips.back();
        float left = std::max(clip.x, outer.x), top = std::max(clip.y, outer.y);
        float right = std::min(clip.XMax(), outer.XMax()), bottom = std::min(clip.YMax(), outer.YMax());
        clip = {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
    }
    clips.push_back(clip);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips.empty()) {
        Log::Warning("[SdlRenderer] PopClip: no clip rect to pop");
        return;
    }
    clips.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const Rect& c = clips.back();
    SDL_Rect rect{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width), static_cast<int>(c.height)};
    SDL_RenderSetClipRect(renderer, &rect);
}

TextureRef SdlRenderer::LoadTexture(const std::string& path, int width, int height) {
    return textures ? textures->Load(path, width, height) : TextureRef();
}

void SdlRenderer::DrawText(std::string_view text, const TextStyle& style, const Matrix2D& world, const Rect& local,
                           float pixelsPerUnit) {
    if (!texts || pixelsPerUnit <= 0 || style.Color.a <= 0) return;
    int pixelSize = static_cast<int>(std::lround(style.Size * pixelsPerUnit));
    TextureRef line = texts->Get(text, style.Weight, pixelSize, style.Color);
    if (!line) return;
    float width = line.Width() / pixelsPerUnit, height = line.Height() / pixelsPerUnit;
    Rect placed{local.x, local.y, width, height};
    switch (style.Horizontal) {
    case HorizontalAlignment::Left: break;
    case HorizontalAlignment::Center: placed.x += (local.width - width) / 2; break;
    case HorizontalAlignment::Right: placed.x = local.XMax() - width; break;
    }
    switch (style.Vertical) {
    case VerticalAlignment::Top: placed.y = local.YMax() - height; break;
    case VerticalAlignment::Middle: placed.y += (local.height - height) / 2; break;
    case VerticalAlignment::Bottom: break;
    }
    // The line is rendered in its colour; only a fade is left to modulate.
    DrawTexture(line, {}, world, placed, {1, 1, 1, style.Color.a});
}

Vector2 SdlRenderer::MeasureText(std::string_view text, FontWeight weight, int pixelSize) {
    if (text.empty()) return {};
    TTF_Font* font = fonts->Get(weight, pixelSize);
    if (!font) return {};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

PixelBuffer SdlRenderer::ReadPixels() {
    PixelBuffer frame;
    if (!renderer) return frame;
    PixelSize size = OutputSize();
    if (size.Width <= 0 || size.Height <= 0) return frame;
    frame.Width = size.Width;
    frame.Height = size.Height;
    frame.Rgba.resize(static_cast<size_t>(size.Width) * size.Height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.Rgba.data(), size.Width * 4) != 0) {
        Log::Error(std::string("[SdlRenderer] ReadPixels: ") + SDL_GetError());
        return {};
    }
    return frame;
}

} // namespace engine
