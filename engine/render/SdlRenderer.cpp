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

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.XMax(), b.XMax()), bottom = std::min(a.YMax(), b.YMax());
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

// The parts of `from` outside `hole`: up to four bands around it.
void Subtract(const Rect& from, const Rect& hole, std::vector<Rect>& out) {
    Rect overlap = Intersect(from, hole);
    if (overlap.width <= 0 || overlap.height <= 0) {
        out.push_back(from);
        return;
    }
    auto add = [&](Rect r) {
        if (r.width > 0 && r.height > 0) out.push_back(r);
    };
    add({from.x, from.y, from.width, overlap.y - from.y});
    add({from.x, overlap.YMax(), from.width, from.YMax() - overlap.YMax()});
    add({from.x, overlap.y, overlap.x - from.x, overlap.height});
    add({overlap.XMax(), overlap.y, from.XMax() - overlap.XMax(), overlap.height});
}

SDL_Rect ToSdlRect(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

} // namespace

void SdlRenderer::ApplyClip() {
    holes = false;
    open.clear();
    if (clips.empty() && !region) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    PixelSize size = OutputSize();
    Rect inside = region ? *region : Rect{0, 0, static_cast<float>(size.Width), static_cast<float>(size.Height)};
    for (const Clip& c : clips)
        if (!c.Hole) inside = Intersect(inside, c.Bounds);
    open.push_back(inside);
    std::vector<Rect> cut;
    for (const Clip& c : clips) {
        if (!c.Hole) continue;
        holes = true;
        cut.clear();
        for (const Rect& r : open) Subtract(r, c.Bounds, cut);
        open.swap(cut);
    }
    SDL_Rect rect = ToSdlRect(inside);
    SDL_RenderSetClipRect(renderer, &rect);
}

template <class Draw>
void SdlRenderer::Clipped(Draw&& draw) {
    if (!holes) {
        draw();
        return;
    }
    for (const Rect& r : open) {
        SDL_Rect rect = ToSdlRect(r);
        SDL_RenderSetClipRect(renderer, &rect);
        draw();
    }
}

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
    frame.clear();
    previous.clear();
    kept = false;
    recording = false;
    texts.reset();
    textures.reset();
    clips.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
}

void SdlRenderer::SetFontFolders(std::vector<std::string> folders) {
    kept = false;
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
    textures->Sweep();
    frame.clear();
    frameClear = clear;
    recording = true;
}

bool SdlRenderer::SameAsKept() const {
    if (!kept || !(frameClear == previousClear) || frame.size() != previous.size()) return false;
    for (size_t i = 0; i < frame.size(); ++i)
        if (!frame[i].Same(previous[i])) return false;
    return true;
}

void SdlRenderer::Submit() {
    if (!renderer || !recording) return;
    recording = false;
    if (SameAsKept()) {
        ++keptFrames;
        return;
    }
    if (!clips.empty()) {
        Log::Warning("[SdlRenderer] BeginFrame: clip rects left pushed by the last frame");
        clips.clear();
    }
    region = ChangedRegion();
    ApplyClip();
    SDL_Color c = ToSdl(frameClear);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    if (region) {
        // The clear colour over the changed part only; everything is drawn again, clipped to it.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_Rect r{static_cast<int>(region->x), static_cast<int>(region->y), static_cast<int>(region->width),
                   static_cast<int>(region->height)};
        SDL_RenderFillRect(renderer, &r);
        ++partialFrames;
    } else {
        SDL_RenderClear(renderer);
    }
    for (const DrawCommand& command : frame) Run(command);
    if (!clips.empty()) {
        // Left open by the frame; closed here so the region does not outlive it.
        Log::Warning("[SdlRenderer] EndFrame: clip rects left pushed by the frame");
        clips.clear();
    }
    region.reset();
    ApplyClip();
    frame.swap(previous);
    previousClear = frameClear;
    kept = true;
}

std::optional<Rect> SdlRenderer::ChangedRegion() {
    if (!kept || !(frameClear == previousClear)) return std::nullopt;
    // The calls both frames begin and end with are the same; what lies between changed.
    size_t first = 0;
    while (first < frame.size() && first < previous.size() && frame[first].Same(previous[first])) ++first;
    size_t last = 0;
    while (last < frame.size() - first && last < previous.size() - first &&
           frame[frame.size() - 1 - last].Same(previous[previous.size() - 1 - last]))
        ++last;
    PixelSize size = OutputSize();
    float x0 = static_cast<float>(size.Width), y0 = static_cast<float>(size.Height), x1 = 0, y1 = 0;
    auto add = [&](const DrawCommand& command) {
        // A changed pop changes what every later call is clipped to.
        if (command.Type == DrawCommand::Kind::PopClip) return false;
        std::optional<Rect> bounds = PixelBoundsOf(command);
        if (!bounds) return false;
        x0 = std::min(x0, bounds->x), y0 = std::min(y0, bounds->y);
        x1 = std::max(x1, bounds->XMax()), y1 = std::max(y1, bounds->YMax());
        return true;
    };
    for (size_t i = first; i + last < frame.size(); ++i)
        if (!add(frame[i])) return std::nullopt;
    for (size_t i = first; i + last < previous.size(); ++i)
        if (!add(previous[i])) return std::nullopt;
    // Smooth scaling reaches a pixel past a sprite's edge.
    constexpr float Margin = 2;
    x0 = std::max(0.f, std::floor(x0) - Margin), y0 = std::max(0.f, std::floor(y0) - Margin);
    x1 = std::min(static_cast<float>(size.Width), std::ceil(x1) + Margin);
    y1 = std::min(static_cast<float>(size.Height), std::ceil(y1) + Margin);
    if (x1 <= x0 || y1 <= y0) return Rect{0, 0, 0, 0};
    // Past half the screen, one full redraw is as cheap.
    if ((x1 - x0) * (y1 - y0) > 0.5f * size.Width * size.Height) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> SdlRenderer::PixelBoundsOf(const DrawCommand& c) {
    switch (c.Type) {
    case DrawCommand::Kind::Fill:
    case DrawCommand::Kind::Texture:
    case DrawCommand::Kind::Clip:
    case DrawCommand::Kind::ClipOut: return PixelBounds(c.Shape);
    case DrawCommand::Kind::Fan: {
        Quad box{};
        float x0 = c.Fan[0].Position.x, x1 = x0, y0 = c.Fan[0].Position.y, y1 = y0;
        for (const Vertex& v : c.Fan) {
            x0 = std::min(x0, v.Position.x), x1 = std::max(x1, v.Position.x);
            y0 = std::min(y0, v.Position.y), y1 = std::max(y1, v.Position.y);
        }
        box = Quad::FromRect(Matrix2D::Identity(), {x0, y0, x1 - x0, y1 - y0});
        return PixelBounds(box);
    }
    case DrawCommand::Kind::Text: {
        std::optional<Rect> placed = PlaceText(c.Text, c.Style, c.Local, c.PixelsPerUnit, nullptr);
        if (!placed) return Rect{0, 0, 0, 0};
        return PixelBounds(Quad::FromRect(c.World, *placed));
    }
    case DrawCommand::Kind::PopClip: return std::nullopt;
    }
    return std::nullopt;
}

void SdlRenderer::Run(const DrawCommand& c) {
    switch (c.Type) {
    case DrawCommand::Kind::Fill: FillQuad(c.Shape, c.Tint); break;
    case DrawCommand::Kind::Texture: DrawTextureQuad(c.Image, c.Source, c.Shape, c.Tint); break;
    case DrawCommand::Kind::Fan: DrawFan(c.Image, c.Fan, c.Tint); break;
    case DrawCommand::Kind::Text: DrawText(c.Text, c.Style, c.World, c.Local, c.PixelsPerUnit); break;
    case DrawCommand::Kind::Clip: PushClip(c.Shape); break;
    case DrawCommand::Kind::ClipOut: PushClipOut(c.Shape); break;
    case DrawCommand::Kind::PopClip: PopClip(); break;
    }
}

bool SdlRenderer::Defer(DrawCommand&& command) {
    if (recording) {
        frame.push_back(std::move(command));
        return true;
    }
    kept = false;
    return false;
}

void SdlRenderer::FillQuad(const Quad& quad, Color color) {
    if (!renderer || color.a <= 0) return;
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::Fill;
        c.Shape = quad;
        c.Tint = color;
        Defer(std::move(c));
        return;
    }
    kept = false;
    Clipped([&] { FillQuadOnce(quad, color); });
}

void SdlRenderer::FillQuadOnce(const Quad& quad, Color color) {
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
    if (!renderer || tint.a <= 0) return;
    auto texture = ref.Lock();
    if (!texture) return;
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::Texture;
        c.Shape = quad;
        c.Tint = tint;
        c.Source = source;
        c.Image = ref;
        c.ImageId = texture->Id();
        Defer(std::move(c));
        return;
    }
    kept = false;
    Clipped([&] { DrawTextureQuadOnce(ref, source, quad, tint); });
}

void SdlRenderer::DrawTextureQuadOnce(const TextureRef& ref, const Rect& source, const Quad& quad, Color tint) {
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

void SdlRenderer::DrawFan(const TextureRef& ref, std::span<const Vertex> fan, Color tint) {
    if (!renderer || fan.size() < 3 || tint.a <= 0) return;
    auto texture = ref.Lock();
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::Fan;
        c.Tint = tint;
        c.Image = ref;
        c.ImageId = texture ? texture->Id() : 0;
        c.Fan.assign(fan.begin(), fan.end());
        Defer(std::move(c));
        return;
    }
    kept = false;
    SDL_Color c = ToSdl(tint);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.size());
    for (const Vertex& v : fan)
        vertices.push_back({{v.Position.x, static_cast<float>(outputHeight) - v.Position.y}, c, {v.Uv.x, 1 - v.Uv.y}});
    std::vector<int> indices;
    indices.reserve((fan.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_Texture* native = texture ? texture->Native() : nullptr;
    // An opaque texture is copied without blending, which a fade needs after all.
    bool fadeOpaque = texture && texture->IsOpaque() && c.a != 255;
    if (fadeOpaque) SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Clipped([&] {
        SDL_RenderGeometry(renderer, native, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    });
    if (fadeOpaque) SDL_SetTextureBlendMode(native, SDL_BLENDMODE_NONE);
}

Rect SdlRenderer::PixelBounds(const Quad& quad) const {
    PixelQuad pixels = PixelQuad::From(quad, outputHeight);
    float x0 = pixels.Points[0].x, x1 = x0, y0 = pixels.Points[0].y, y1 = y0;
    for (const SDL_FPoint& p : pixels.Points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect bounds{std::round(x0), std::round(y0), 0, 0};
    bounds.width = std::round(x1) - bounds.x;
    bounds.height = std::round(y1) - bounds.y;
    return bounds;
}

void SdlRenderer::PushClip(const Quad& quad) {
    if (!renderer) return;
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::Clip;
        c.Shape = quad;
        Defer(std::move(c));
        return;
    }
    clips.push_back({PixelBounds(quad), false});
    ApplyClip();
}

void SdlRenderer::PushClipOut(const Quad& hole) {
    if (!renderer) return;
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::ClipOut;
        c.Shape = hole;
        Defer(std::move(c));
        return;
    }
    clips.push_back({PixelBounds(hole), true});
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::PopClip;
        Defer(std::move(c));
        return;
    }
    if (clips.empty()) {
        Log::Warning("[SdlRenderer] PopClip: no clip rect to pop");
        return;
    }
    clips.pop_back();
    ApplyClip();
}

TextureRef SdlRenderer::LoadTexture(const std::string& path, int width, int height) {
    return textures ? textures->Load(path, width, height) : TextureRef();
}

TextureRef SdlRenderer::TextureFromPixels(const PixelBuffer& pixels, std::weak_ptr<const void> owner) {
    return textures ? textures->FromPixels(pixels, std::move(owner)) : TextureRef();
}

std::optional<Rect> SdlRenderer::PlaceText(std::string_view text, const TextStyle& style, const Rect& local,
                                           float pixelsPerUnit, TextureRef* drawn) {
    if (!texts || pixelsPerUnit <= 0) return std::nullopt;
    int pixelSize = static_cast<int>(std::lround(style.Size * pixelsPerUnit));
    TextureRef line = texts->Get(text, style.Weight, style.Slant, pixelSize, style.Color);
    if (!line) return std::nullopt;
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
    if (drawn) *drawn = line;
    return placed;
}

void SdlRenderer::DrawText(std::string_view text, const TextStyle& style, const Matrix2D& world, const Rect& local,
                           float pixelsPerUnit) {
    if (!texts || pixelsPerUnit <= 0 || style.Color.a <= 0 || text.empty()) return;
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::Text;
        c.Text.assign(text);
        c.Style = style;
        c.World = world;
        c.Local = local;
        c.PixelsPerUnit = pixelsPerUnit;
        Defer(std::move(c));
        return;
    }
    TextureRef line;
    std::optional<Rect> placed = PlaceText(text, style, local, pixelsPerUnit, &line);
    if (!placed) return;
    // The line is rendered in its colour; only a fade is left to modulate.
    DrawTexture(line, {}, world, *placed, {1, 1, 1, style.Color.a});
}

Vector2 SdlRenderer::MeasureText(std::string_view text, FontWeight weight, int pixelSize) {
    if (text.empty()) return {};
    TTF_Font* font = fonts->Get(weight, pixelSize);
    if (!font) return {};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlRenderer::Width(std::string_view text, FontWeight weight, FontSlant slant, int pixelSize) {
    if (text.empty()) return 0;
    TTF_Font* font = fonts->Get(weight, slant, pixelSize);
    if (!font) return 0;
    measured.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, measured.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

FontMetrics SdlRenderer::Metrics(FontWeight weight, FontSlant slant, int pixelSize) {
    TTF_Font* font = fonts->Get(weight, slant, pixelSize);
    if (!font) return {};
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontHeight(font)), static_cast<float>(TTF_FontLineSkip(font))};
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
