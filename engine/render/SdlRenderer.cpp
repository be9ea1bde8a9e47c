/*
 * Records a frame's draw calls, compares them with the last frame's and redraws as little as it
 * can into a software surface. While `recording` is set the drawing methods only append to
 * `commands`; Submit clears the flag and sends the calls through the same methods by way of Run,
 * where they now draw at once. An identical frame is not drawn again, a small change redraws only
 * its regions, and a whole redraw may start from a kept base or from a call that covers
 * everything. ApplyClip folds `clips` and `regions` into `open`, the rects that drawing is limited
 * to.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/DirtyRects.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/Parallelogram.h"
#include "engine/render/PixelQuad.h"
#include "engine/render/Rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, for quads that are neither upright
// nor parallelograms.
constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Edits between two frames past which drawing the changed parts costs more than finding them.
constexpr size_t EditLimit = 64;
// Around every changed call, for the rounding of its corners.
constexpr int Margin = 1;

SDL_Color ToSdl(ColorBytes c) { return {c.r, c.g, c.b, c.a}; }

SDL_Rect ToSdlRect(const PixelRect& r) { return {r.X, r.Y, r.Width, r.Height}; }

// The parts of `from` outside `hole`: up to four bands around it.
void Subtract(const PixelRect& from, const PixelRect& hole, std::vector<PixelRect>& out) {
    // The bands above and below take the full width and the side bands only the overlap's height,
    // so no two overlap. Cutting {2, 3, 4, 5} from {0, 0, 10, 10} leaves areas of 30, 20, 10 and
    // 20, which is 100 less the hole's 20.
    PixelRect overlap = from.Intersect(hole);
    if (overlap.Empty()) {
        out.push_back(from);
        return;
    }
    auto add = [&](PixelRect r) {
        if (!r.Empty()) out.push_back(r);
    };
    add({from.X, from.Y, from.Width, overlap.Y - from.Y});
    add({from.X, overlap.Bottom(), from.Width, from.Bottom() - overlap.Bottom()});
    add({from.X, overlap.Y, overlap.X - from.X, overlap.Height});
    add({overlap.Right(), overlap.Y, from.Right() - overlap.Right(), overlap.Height});
}

// Only for quads whose Kind is Upright; callers check that first, since Bounds alone would lose a
// turn or a skew.
PixelRect UprightRect(const PixelQuad& pixels) {
    return {PixelRect::Whole(pixels.Bounds.x), PixelRect::Whole(pixels.Bounds.y), PixelRect::Whole(pixels.Bounds.w),
            PixelRect::Whole(pixels.Bounds.h)};
}

// Upper-left corner, top edge and left edge: the quad's corners are lower-left,
// upper-left, upper-right, lower-right of what is drawn.
std::optional<Parallelogram> AsParallelogram(const PixelQuad& pixels) {
    const SDL_FPoint* p = pixels.Points;
    // Three corners fix a parallelogram, so the fourth is only tested: it must lie where the
    // lower-left corner plus the top edge ends. The slack grows with the size to absorb float
    // rounding; a 100 by 100 square allows 0.01 * 201, about 2 pixels. Anything further off is
    // left to the triangle path.
    Parallelogram shape{{p[1].x, p[1].y}, {p[2].x - p[1].x, p[2].y - p[1].y}, {p[0].x - p[1].x, p[0].y - p[1].y}};
    const float slack = 0.01f * (1 + std::fabs(shape.U.x) + std::fabs(shape.U.y) + std::fabs(shape.V.x) + std::fabs(shape.V.y));
    if (std::fabs(p[3].x - (p[0].x + shape.U.x)) > slack || std::fabs(p[3].y - (p[0].y + shape.U.y)) > slack)
        return std::nullopt;
    return shape;
}

// The whole pixels a shape's corners reach.
PixelRect OuterBounds(const PixelQuad& pixels) {
    const SDL_FPoint* p = pixels.Points;
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    return PixelRect::Around(x0, y0, x1, y1);
}

// What a fill, a picture or a line of text touches.
PixelRect DrawnBounds(const PixelQuad& pixels) {
    return pixels.Kind == PixelQuad::Shape::Upright ? UprightRect(pixels) : OuterBounds(pixels);
}

// Fan positions are y-up while pixel rows run down, so the highest y gives the top edge. The fan
// must not be empty; DrawFan refuses fewer than three vertices before one is recorded or measured.
PixelRect FanBounds(std::span<const Vertex> fan, int outputHeight) {
    float x0 = fan[0].Position.x, x1 = x0, y0 = fan[0].Position.y, y1 = y0;
    for (const Vertex& v : fan) {
        x0 = std::min(x0, v.Position.x), x1 = std::max(x1, v.Position.x);
        y0 = std::min(y0, v.Position.y), y1 = std::max(y1, v.Position.y);
    }
    const float height = static_cast<float>(outputHeight);
    return PixelRect::Around(x0, height - y1, x1, height - y0);
}

} // namespace

SdlRenderer::~SdlRenderer() { Release(); }

// May be called again to change the size: everything tied to the old surface is released first. On
// failure the renderer is left detached, and the drawing methods then do nothing.
bool SdlRenderer::Attach(int width, int height) {
    Release();
    // An opaque frame in the channel order of sprites, so the rasteriser reads both alike.
    frame = width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)
                                    : nullptr;
    renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    // Target() counts the distance between rows in 32-bit pixels, so a pitch that is not a
    // multiple of 4 bytes cannot be used.
    if (!renderer || frame->pitch % 4 != 0) {
        Log::Error("[SdlRenderer] Attach: " + std::to_string(width) + "x" + std::to_string(height) + ": " +
                   SDL_GetError());
        Release();
        return false;
    }
    textures = std::make_unique<TextureCache>(renderer);
    texts = std::make_unique<TextCache>(renderer, *fonts);
    // Made now, so the frame that first keeps a base does not also pay for fresh memory.
    base.Pixels.assign(static_cast<size_t>(width) * height, 0);
    ApplyClip();
    return true;
}

// The order matters: the caches own textures made by `renderer` and must go before it, and
// `renderer` draws into `frame`, so the surface is freed last. Clearing `recording` turns a later
// Submit into a no-op.
void SdlRenderer::Release() {
    commands.clear();
    previous.clear();
    drawn.clear();
    kept = false;
    recording = false;
    texts.reset();
    textures.reset();
    clips.clear();
    regions.clear();
    open.clear();
    base = {};
    lastWholePrefix = 0;
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (frame) SDL_FreeSurface(frame);
    frame = nullptr;
}

void SdlRenderer::SetFontFolders(std::vector<std::string> folders) {
    // The same text call would now give other pixels, yet compare equal to the recorded one, so
    // the next frame must be drawn whole.
    kept = false;
    size_t capacity = texts ? texts->Capacity() : TextCache::DefaultCapacity;
    texts.reset(); // its lines were rendered with the old fonts
    fonts = std::make_unique<FontCache>(std::move(folders));
    if (renderer) texts = std::make_unique<TextCache>(renderer, *fonts, capacity);
}

PixelSize SdlRenderer::OutputSize() const { return frame ? PixelSize{frame->w, frame->h} : PixelSize{}; }

PixelRect SdlRenderer::Output() const { return frame ? PixelRect{0, 0, frame->w, frame->h} : PixelRect{}; }

PixelTarget SdlRenderer::Target() const {
    return {static_cast<uint32_t*>(frame->pixels), frame->w, frame->h, frame->pitch / 4};
}

// Rebuilds `open` from scratch: the output cut by the ordinary clips, then split by the changed
// regions, then with the holes taken out. Drawing code repeats its work for each rect in `open`,
// so overlapping rects would blend a translucent fill twice; Subtract's separate bands keep holes
// from causing that. Must run after any change to `clips` or `regions`.
void SdlRenderer::ApplyClip() {
    open.clear();
    PixelRect inside = Output();
    for (const Clip& c : clips)
        if (!c.Hole) inside = inside.Intersect(c.Bounds);
    if (regions.empty()) {
        if (!inside.Empty()) open.push_back(inside);
    } else {
        for (const PixelRect& region : regions)
            if (PixelRect r = region.Intersect(inside); !r.Empty()) open.push_back(r);
    }
    std::vector<PixelRect> cut;
    for (const Clip& c : clips) {
        if (!c.Hole) continue;
        cut.clear();
        for (const PixelRect& r : open) Subtract(r, c.Bounds, cut);
        open.swap(cut);
    }
}

// Lets callers skip a shape before setting up its spans or vertices; the result does not replace
// clipping, as a shape may be only partly inside.
bool SdlRenderer::Visible(const PixelRect& bounds) const {
    return std::any_of(open.begin(), open.end(), [&](const PixelRect& r) { return r.Overlaps(bounds); });
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!renderer) return;
    textures->Sweep();
    commands.clear();
    frameClear = clear;
    recording = true;
}

// Order counts as much as content, since later calls paint over earlier ones. A frame drawn after
// something changed the pixels directly never matches, because `kept` is false then.
bool SdlRenderer::SameAsKept() const {
    if (!kept || !(frameClear == previousClear) || commands.size() != previous.size()) return false;
    for (size_t i = 0; i < commands.size(); ++i)
        if (!commands[i].Same(previous[i])) return false;
    return true;
}

void SdlRenderer::Submit() {
    if (!renderer || !recording) return;
    // Has to be cleared before Run, or the replayed calls would be appended to `commands` while it
    // is being walked instead of being drawn.
    recording = false;
    drawn.clear();
    if (SameAsKept()) {
        ++keptFrames;
        return;
    }
    // Recorded calls carry their own clips and assume an empty stack, so leftovers from direct
    // calls would cut the whole frame.
    if (!clips.empty()) {
        Log::Warning("[SdlRenderer] BeginFrame: clip rects left pushed by the last frame");
        clips.clear();
    }
    const size_t prefix = CommonPrefix();
    // The base holds the pixels of calls this frame still begins with, or it is of no use.
    if (base.Length > prefix || !(base.Clear == frameClear)) base.Length = 0;
    std::optional<std::vector<PixelRect>> changed = ChangedRegions(prefix);
    if (changed) {
        regions = std::move(*changed);
        drawn = regions;
        ++partialFrames;
    } else {
        drawn.assign(1, Output());
    }
    // Calls an opaque one paints over everywhere need not be drawn at all.
    size_t start = Hidden();
    // Three ways to begin. If a later call covers everything to be drawn, the old pixels do not
    // matter and only the skipped clips are replayed. Otherwise a whole redraw can copy the base
    // back, which a partial one cannot, because that would overwrite pixels outside its regions.
    // Failing both, the area is cleared and the calls run from the first.
    if (start > 0) ReplayClips(start);
    else if (!changed && base.Length > 0) start = RestoreBase();
    else ClearDrawn();
    ApplyClip();
    // A long unchanged start drawn whole twice running is kept, so the next frames start from it.
    const bool keepBase = !changed && prefix > start && prefix == lastWholePrefix && prefix < commands.size();
    // A partial frame resets the count, so two whole redraws in a row must share the same prefix.
    // If 200 of 230 calls match in both, the second saves the pixels just before call 200 runs,
    // and a later whole redraw that still begins with those 200 can start there.
    lastWholePrefix = changed ? 0 : prefix;
    for (size_t i = start; i < commands.size(); ++i) {
        if (keepBase && i == prefix) KeepBase(prefix);
        Run(commands[i]);
    }
    if (!clips.empty()) {
        // Left open by the frame; closed here so the region does not outlive it.
        Log::Warning("[SdlRenderer] EndFrame: clip rects left pushed by the frame");
        clips.clear();
    }
    regions.clear();
    ApplyClip();
    // This frame's calls become the ones the next frame is compared with; the old list's storage
    // is reused, and BeginFrame empties it.
    commands.swap(previous);
    previousClear = frameClear;
    // Set last because the drawing methods clear it on every direct draw, including those Run has
    // just made.
    kept = true;
}

// Alpha is forced to 1 so that the fill replaces the old pixels instead of blending with them.
void SdlRenderer::ClearDrawn() {
    const ColorBytes clear = ColorBytes::From({frameClear.r, frameClear.g, frameClear.b, 1});
    for (const PixelRect& r : drawn) Rasterizer::Fill(Target(), r, r, clear);
}

// Must be called when exactly the first `length` calls are in the frame. Rows are copied one by
// one because the surface's rows may be padded, while the base is packed to Width pixels each.
void SdlRenderer::KeepBase(size_t length) {
    const PixelTarget target = Target();
    for (int y = 0; y < target.Height; ++y)
        std::copy_n(target.Row(y), target.Width, base.Pixels.data() + static_cast<size_t>(y) * target.Width);
    base.Length = length;
    base.Clear = frameClear;
}

// Returns the index of the first call still to be run. Pixels alone are not enough: clips pushed
// by the calls the base stands for have to be put back too.
size_t SdlRenderer::RestoreBase() {
    const PixelTarget target = Target();
    for (int y = 0; y < target.Height; ++y)
        std::copy_n(base.Pixels.data() + static_cast<size_t>(y) * target.Width, target.Width, target.Row(y));
    ReplayClips(base.Length);
    return base.Length;
}

// Changes only the stack; Submit calls ApplyClip afterwards to bring `open` up to date.
void SdlRenderer::ReplayClips(size_t count) {
    // The clips the skipped calls leave pushed still apply to the calls after them.
    for (size_t i = 0; i < count; ++i) {
        const DrawCommand& c = commands[i];
        if (c.Type == DrawCommand::Kind::Clip || c.Type == DrawCommand::Kind::ClipOut)
            clips.push_back({ClipBounds(c.Shape), c.Type == DrawCommand::Kind::ClipOut});
        else if (c.Type == DrawCommand::Kind::PopClip && !clips.empty())
            clips.pop_back();
    }
}

// Finds the last call that paints every rect in `drawn` with opaque pixels and returns its index,
// so that call is itself still run. If a full-screen background is call 12, calls 0 to 11 are
// skipped apart from their clips. 0 means nothing can be skipped, whether no call covers or the
// first one does. Fans and text are not considered.
size_t SdlRenderer::Hidden() {
    std::vector<Clip> state;
    size_t cover = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        switch (c.Type) {
        case DrawCommand::Kind::Clip:
        case DrawCommand::Kind::ClipOut:
            state.push_back({ClipBounds(c.Shape), c.Type == DrawCommand::Kind::ClipOut});
            continue;
        case DrawCommand::Kind::PopClip:
            if (!state.empty()) state.pop_back();
            continue;
        case DrawCommand::Kind::Fill:
        case DrawCommand::Kind::Texture: break;
        default: continue;
        }
        // Tested as a byte because that is the form the rasteriser receives; below 255 the pixels
        // underneath would show through.
        if (ColorBytes::From(c.Tint).a != 255) continue;
        if (c.Type == DrawCommand::Kind::Texture) {
            auto texture = c.Image.Lock();
            if (!texture || !texture->IsOpaque()) continue;
        }
        PixelQuad pixels = PixelQuad::From(c.Shape, OutputSize().Height);
        if (pixels.Kind != PixelQuad::Shape::Upright) continue;
        PixelRect painted = UprightRect(pixels);
        bool holes = false;
        // Clips shrink what the call really paints, so the test uses the clipped rect. With a hole
        // open the painted area is no longer one rect, and the call is passed over.
        for (const Clip& clip : state) {
            holes = holes || clip.Hole;
            if (!clip.Hole) painted = painted.Intersect(clip.Bounds);
        }
        if (holes) continue;
        if (std::all_of(drawn.begin(), drawn.end(), [&](const PixelRect& r) { return painted.Intersect(r) == r; })) cover = i;
    }
    return cover;
}

// Also limits the base: once the prefix is shorter than base.Length, the base contains calls this
// frame no longer makes.
size_t SdlRenderer::CommonPrefix() const {
    if (!kept || !(frameClear == previousClear)) return 0;
    size_t first = 0;
    while (first < commands.size() && first < previous.size() && commands[first].Same(previous[first])) ++first;
    return first;
}

// Returns nullopt when the whole frame has to be redrawn. If both frames have 100 calls and only
// call 40 differs, `first` is 40 and `last` is 59, leaving one call on each side to compare.
std::optional<std::vector<PixelRect>> SdlRenderer::ChangedRegions(size_t first) {
    if (!kept || !(frameClear == previousClear)) return std::nullopt;
    // The calls both frames begin and end with are the same; what lies between is compared call by call.
    size_t last = 0;
    // Stopping at size - first keeps the common end from claiming calls already counted in the
    // common start, which could happen when equal calls repeat.
    while (last < commands.size() - first && last < previous.size() - first &&
           commands[commands.size() - 1 - last].Same(previous[previous.size() - 1 - last]))
        ++last;
    std::vector<size_t> removed, added;
    const bool found = FrameDiff::Compare(
        previous.size() - first - last, commands.size() - first - last,
        [&](size_t before, size_t after) { return previous[first + before].Same(commands[first + after]); }, EditLimit,
        removed, added);
    if (!found) return std::nullopt;

    DirtyRects dirty(Output());
    auto add = [&](const DrawCommand& command) {
        std::optional<PixelRect> bounds = PixelBoundsOf(command);
        if (bounds) dirty.Add(*bounds, Margin);
        return bounds.has_value();
    };
    // Removed calls count by where they were and added ones by where they are now. A moved sprite
    // therefore dirties both places: the old one to uncover what lay beneath, the new one to draw
    // it.
    for (size_t i : removed)
        if (!add(previous[first + i])) return std::nullopt;
    for (size_t i : added)
        if (!add(commands[first + i])) return std::nullopt;
    // Past half the screen, one full redraw is as cheap.
    if (2 * dirty.Area() > Output().Area()) return std::nullopt;
    return dirty.Rects();
}

std::optional<PixelRect> SdlRenderer::PixelBoundsOf(const DrawCommand& c) {
    const int height = OutputSize().Height;
    switch (c.Type) {
    case DrawCommand::Kind::Fill:
    case DrawCommand::Kind::Texture: return DrawnBounds(PixelQuad::From(c.Shape, height));
    case DrawCommand::Kind::Clip:
    case DrawCommand::Kind::ClipOut: return ClipBounds(c.Shape);
    case DrawCommand::Kind::Fan: return FanBounds(c.Fan, height);
    case DrawCommand::Kind::Text: {
        // Uses the same placement as DrawText, so the bounds fit the line that is drawn.
        std::optional<Rect> placed = PlaceText(c.Text, c.Style, c.Local, c.PixelsPerUnit, nullptr);
        // Text that cannot be placed draws nothing, so it dirties nothing; nullopt would force a
        // full redraw instead.
        if (!placed) return PixelRect{};
        return DrawnBounds(PixelQuad::From(Quad::FromRect(c.World, *placed), height));
    }
    // A changed pop changes what every later call is clipped to.
    case DrawCommand::Kind::PopClip: return std::nullopt;
    }
    return std::nullopt;
}

// Relies on `recording` being false, so that these methods draw instead of recording the call
// again.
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
        commands.push_back(std::move(command));
        return true;
    }
    kept = false;
    return false;
}

// Fully transparent fills are dropped before recording, so they never make two frames differ.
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
    // The pixels no longer match `previous`, so the next frame may not build on them. During a
    // replay Submit sets `kept` again at its end.
    kept = false;
    FillQuadOnce(quad, color);
}

// Picks the cheapest path that fits: whole rects, then parallelograms, and only for other quads
// two triangles through SDL. The first two write straight into the frame's pixels.
void SdlRenderer::FillQuadOnce(const Quad& quad, Color color) {
    if (open.empty()) return;
    PixelQuad pixels = PixelQuad::From(quad, OutputSize().Height);
    ColorBytes c = ColorBytes::From(color);
    if (pixels.Kind == PixelQuad::Shape::Upright) {
        PixelRect rect = UprightRect(pixels);
        for (const PixelRect& clip : open) Rasterizer::Fill(Target(), clip, rect, c);
        return;
    }
    if (std::optional<Parallelogram> shape = AsParallelogram(pixels)) {
        if (!Visible(shape->Bounds())) return;
        for (const PixelRect& clip : open) Rasterizer::Fill(Target(), clip, *shape, c);
        return;
    }
    std::vector<SDL_Vertex> vertices;
    for (const SDL_FPoint& p : pixels.Points) vertices.push_back({p, ToSdl(c), {0, 0}});
    DrawGeometry(nullptr, vertices, {std::begin(QuadIndices), std::end(QuadIndices)});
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
    DrawTextureQuadOnce(ref, source, quad, tint);
}

void SdlRenderer::DrawTextureQuadOnce(const TextureRef& ref, const Rect& source, const Quad& quad, Color tint) {
    // Locked again because the call may be replayed well after it was recorded; a texture that is
    // gone by then is skipped.
    auto texture = ref.Lock();
    if (!texture || tint.a <= 0 || open.empty()) return;
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // An empty source rect stands for the whole picture. For a picture 64 pixels high, a source
    // with y 0 and height 16 becomes `from` with y 64 - 16 = 48, its bottom 16 rows.
    Rect s = source.width > 0 && source.height > 0 ? source : Rect{0, 0, w, h};
    // Source rects are y-up; the pixels' rows run from the top.
    Rect from{s.x, h - s.YMax(), s.width, s.height};
    PixelQuad pixels = PixelQuad::From(quad, OutputSize().Height);
    ColorBytes c = ColorBytes::From(tint);
    if (pixels.Kind == PixelQuad::Shape::Upright) {
        PixelRect rect = UprightRect(pixels);
        for (const PixelRect& clip : open) Rasterizer::Copy(Target(), clip, texture->Pixels(), from, rect, c);
        return;
    }
    if (std::optional<Parallelogram> shape = AsParallelogram(pixels)) {
        if (!Visible(shape->Bounds())) return;
        for (const PixelRect& clip : open) Rasterizer::Copy(Target(), clip, texture->Pixels(), from, *shape, c);
        return;
    }
    float u0 = s.x / w, u1 = s.XMax() / w;
    float vBottom = 1 - s.y / h, vTop = 1 - s.YMax() / h; // texture rows run top-down
    // In the order of the quad's corners: lower-left, upper-left, upper-right, lower-right.
    // Changing one order without the other would turn or mirror the picture.
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    std::vector<SDL_Vertex> vertices;
    for (int i = 0; i < 4; ++i) vertices.push_back({pixels.Points[i], ToSdl(c), uv[i]});
    DrawGeometry(texture->Native(), vertices, {std::begin(QuadIndices), std::end(QuadIndices)});
}

void SdlRenderer::DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                               const std::vector<int>& indices) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // SDL's renderer holds a single clip rect, so the same triangles are sent once for each open
    // rect.
    for (const PixelRect& clip : open) {
        SDL_Rect rect = ToSdlRect(clip);
        SDL_RenderSetClipRect(renderer, &rect);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    // SDL queues geometry, while the rasteriser writes to the surface directly. Without the flush,
    // a fill made after this call could end up beneath it.
    SDL_RenderFlush(renderer);
}

void SdlRenderer::DrawFan(const TextureRef& ref, std::span<const Vertex> fan, Color tint) {
    if (!renderer || fan.size() < 3 || tint.a <= 0) return;
    // Unlike DrawTextureQuad, a fan without a texture is still drawn, in its plain tint, and is
    // recorded with ImageId 0.
    auto texture = ref.Lock();
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::Fan;
        c.Tint = tint;
        c.Image = ref;
        c.ImageId = texture ? texture->Id() : 0;
        // The span belongs to the caller and may be gone by the time the call is replayed, so the
        // vertices are copied.
        c.Fan.assign(fan.begin(), fan.end());
        Defer(std::move(c));
        return;
    }
    kept = false;
    const int height = OutputSize().Height;
    if (!Visible(FanBounds(fan, height))) return;
    SDL_Color c = ToSdl(ColorBytes::From(tint));
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.size());
    for (const Vertex& v : fan)
        vertices.push_back({{v.Position.x, static_cast<float>(height) - v.Position.y}, c, {v.Uv.x, 1 - v.Uv.y}});
    std::vector<int> indices;
    indices.reserve((fan.size() - 2) * 3);
    // Every triangle starts at vertex 0: five vertices give 0-1-2, 0-2-3 and 0-3-4, nine indices
    // in all. This covers the outline correctly when it is convex.
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    DrawGeometry(texture ? texture->Native() : nullptr, vertices, indices);
}

// A turned clip is widened to its upright bounding box. Edges are rounded, not sizes, so clips
// that share an edge meet without a gap: x from 10.4 to 20.6 gives 10 to 21, and a neighbour
// starting at 20.6 starts at 21.
PixelRect SdlRenderer::ClipBounds(const Quad& quad) const {
    PixelQuad pixels = PixelQuad::From(quad, OutputSize().Height);
    float x0 = pixels.Points[0].x, x1 = x0, y0 = pixels.Points[0].y, y1 = y0;
    for (const SDL_FPoint& p : pixels.Points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    int left = PixelRect::Whole(std::round(x0)), top = PixelRect::Whole(std::round(y0));
    return {left, top, PixelRect::Whole(std::round(x1)) - left, PixelRect::Whole(std::round(y1)) - top};
}

// Pushed even if nothing stays visible, so that the matching PopClip removes this clip and not an
// outer one.
void SdlRenderer::PushClip(const Quad& quad) {
    if (!renderer) return;
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::Clip;
        c.Shape = quad;
        Defer(std::move(c));
        return;
    }
    clips.push_back({ClipBounds(quad), false});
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
    clips.push_back({ClipBounds(hole), true});
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::PopClip;
        Defer(std::move(c));
        return;
    }
    // An unmatched pop is ignored, as it is in ReplayClips and Hidden; the three must agree, or
    // skipping calls would leave other clips than running them.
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
                                           float pixelsPerUnit, TextureRef* line) {
    if (!texts || pixelsPerUnit <= 0) return std::nullopt;
    int pixelSize = static_cast<int>(std::lround(style.Size * pixelsPerUnit));
    TextureRef rendered = texts->Get(text, style.Weight, style.Slant, pixelSize, style.Color);
    if (!rendered) return std::nullopt;
    float width = rendered.Width() / pixelsPerUnit, height = rendered.Height() / pixelsPerUnit;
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
    if (line) *line = rendered;
    return placed;
}

void SdlRenderer::DrawText(std::string_view text, const TextStyle& style, const Matrix2D& world, const Rect& local,
                           float pixelsPerUnit) {
    if (!texts || pixelsPerUnit <= 0 || style.Color.a <= 0 || text.empty()) return;
    if (recording) {
        DrawCommand c;
        c.Type = DrawCommand::Kind::Text;
        // Copied because the view may not outlive the caller's string, and the call is drawn only
        // at Submit.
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
    // SDL_ttf wants a terminated string, which a string_view does not promise, hence the copy.
    // Empty text, a missing font and a failed measurement all give a zero size.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlRenderer::Width(std::string_view text, FontWeight weight, FontSlant slant, int pixelSize) {
    if (text.empty()) return 0;
    TTF_Font* font = fonts->Get(weight, slant, pixelSize);
    if (!font) return 0;
    // The copy goes into a member buffer so that repeated measuring can reuse its memory; calls on
    // one renderer therefore must not run at the same time.
    measured.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, measured.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

FontMetrics SdlRenderer::Metrics(FontWeight weight, FontSlant slant, int pixelSize) {
    // SDL_ttf gives the descent as a negative number below the baseline; it is negated here, so -5
    // is returned as 5.
    TTF_Font* font = fonts->Get(weight, slant, pixelSize);
    if (!font) return {};
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontHeight(font)), static_cast<float>(TTF_FontLineSkip(font))};
}

// Reads what has been drawn so far; calls still being recorded are not in it. The frame's format
// has no alpha, so the converted pixels come out opaque. Without a renderer, or if the conversion
// fails, the buffer is empty.
PixelBuffer SdlRenderer::ReadPixels() {
    PixelBuffer out;
    if (!renderer) return out;
    SDL_RenderFlush(renderer);
    out.Width = frame->w;
    out.Height = frame->h;
    out.Rgba.resize(static_cast<size_t>(out.Width) * out.Height * 4);
    if (SDL_ConvertPixels(out.Width, out.Height, SDL_PIXELFORMAT_RGB888, frame->pixels, frame->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.Rgba.data(), out.Width * 4) != 0) {
        Log::Error(std::string("[SdlRenderer] ReadPixels: ") + SDL_GetError());
        return {};
    }
    return out;
}

} // namespace engine
