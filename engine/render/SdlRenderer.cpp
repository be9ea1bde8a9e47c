#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// World corners to SDL's y-down pixels. Screen-aligned quads are snapped to
// whole pixels: SDL then draws them as plain rect fills and blits, which are
// much faster than triangles, and a sprite rasterised at its drawn size is
// copied without resampling.
void ToPixels(const Quad& quad, int outputHeight, SDL_FPoint out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = {quad.Corners[i].x, static_cast<float>(outputHeight) - quad.Corners[i].y};
    bool aligned = out[0].x == out[1].x && out[2].x == out[3].x && out[1].y == out[2].y && out[0].y == out[3].y;
    if (!aligned) return;
    for (int i = 0; i < 4; ++i) out[i] = {std::round(out[i].x), std::round(out[i].y)};
}

} // namespace

SdlRenderer::~SdlRenderer() { Release(); }

void SdlRenderer::Attach(SDL_Renderer* native) {
    Release();
    renderer = native;
    if (!renderer) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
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
    if (texts) texts->Clear();
    auto replacement = std::make_unique<FontCache>(std::move(folders));
    if (renderer) texts = std::make_unique<TextCache>(renderer, *replacement, texts ? texts->Capacity() : TextCache::DefaultCapacity);
    fonts = std::move(replacement);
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
    SDL_FPoint points[4];
    ToPixels(quad, outputHeight, points);
    SDL_Color c = ToSdl(color);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {points[i], c, {0, 0}};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, QuadIndices, 6);
}

void SdlRenderer::DrawTextureQuad(const TextureRef& ref, const Rect& source, const Quad& quad, Color tint) {
    auto texture = ref.Lock();
    if (!renderer || !texture || tint.a <= 0) return;
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    Rect s = source.width > 0 && source.height > 0 ? source : Rect{0, 0, w, h};
    float u0 = s.x / w, u1 = s.XMax() / w;
    float vBottom = 1 - s.y / h, vTop = 1 - s.YMax() / h; // texture rows run top-down
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    SDL_FPoint points[4];
    ToPixels(quad, outputHeight, points);
    SDL_Color c = ToSdl(tint);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {points[i], c, uv[i]};
    SDL_RenderGeometry(renderer, texture->Native(), vertices, 4, QuadIndices, 6);
}

void SdlRenderer::PushClip(const Quad& quad) {
    if (!renderer) return;
    SDL_FPoint points[4];
    ToPixels(quad, outputHeight, points);
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const SDL_FPoint& p : points) {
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
    TextureRef line = texts->Get(text, style.Weight, pixelSize);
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
    DrawTexture(line, {}, world, placed, style.Color);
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
