/*
 * Holds a text with its settings, lays it out when needed and draws the result. Setters ignore
 * equal values; a real change drops the cached layout, and the parsed spans too where the text,
 * its markup or its case is affected. Layout rebuilds from Spans and Settings, and Render draws
 * the runs, strikes and sprites it gives, with the renderer as the measurer. PreferredSize builds
 * layouts of its own and leaves the cached one alone. Spans must run before Settings, since it may
 * fill in the sprite sheet that Settings passes on.
 */
#include "engine/ui/Text.h"

#include "engine/render/IRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// The version tells the layout system that the preferred size may differ, so only changes that can
// affect size go through here.
void Text::Changed() {
    ++version;
    layoutValid = false;
}

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    spansValid = false;
    Changed();
}

void Text::SetFontSize(float value) {
    if (value == fontSize) return;
    fontSize = value;
    Changed();
}

void Text::SetBold(bool value) {
    FontWeight w = value ? FontWeight::Bold : FontWeight::Regular;
    if (w == weight) return;
    weight = w;
    Changed();
}

void Text::SetItalic(bool value) {
    FontSlant s = value ? FontSlant::Italic : FontSlant::Upright;
    if (s == slant) return;
    slant = s;
    Changed();
}

void Text::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    if (h == horizontal && v == vertical) return;
    horizontal = h;
    vertical = v;
    layoutValid = false; // placement only: the size stays
}

void Text::SetRichText(bool value) {
    if (value == richText) return;
    richText = value;
    spansValid = false;
    Changed();
}

void Text::SetWordWrap(bool value) {
    if (value == wordWrap) return;
    wordWrap = value;
    Changed();
}

void Text::SetUpperCase(bool value) {
    if (value == upperCase) return;
    upperCase = value;
    spansValid = false;
    Changed();
}

void Text::SetLineSpacing(float value) {
    if (value == lineSpacing) return;
    lineSpacing = value;
    Changed();
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
    if (on == bestFit && minSize == bestFitMin && maxSize == bestFitMax) return;
    bestFit = on;
    bestFitMin = minSize;
    bestFitMax = maxSize;
    Changed();
}

void Text::SetSprites(std::shared_ptr<const SpriteSheet> sheet) {
    if (sheet == sprites) return;
    sprites = std::move(sheet);
    // The kept texture was made from the old sheet's picture and is not checked against the
    // sprite, so it has to go.
    spriteTexture.Reset();
    Changed();
}

const std::vector<TextSpan>& Text::Spans() {
    if (!spansValid) {
        spans = richText ? RichText::ParseOrPlain(text) : RichText::Plain(text);
        // Case is changed after parsing, so tags are read as they were written.
        if (upperCase) RichText::ToUpper(spans);
        // The shipped sheet is read on the first text that shows a sprite.
        if (!sprites && std::any_of(spans.begin(), spans.end(), [](const TextSpan& s) { return s.Type == TextSpan::Kind::Sprite; }))
            sprites = SpriteSheet::Default();
        spansValid = true;
    }
    return spans;
}

TextLayoutSettings Text::Settings(Rect bounds, float pixelsPerUnit) {
    TextLayoutSettings s;
    s.FontSize = fontSize;
    s.Weight = weight;
    s.Slant = slant;
    s.Horizontal = horizontal;
    s.Vertical = vertical;
    s.Wrap = wordWrap;
    s.LineSpacing = lineSpacing;
    s.PixelsPerUnit = pixelsPerUnit;
    s.Bounds = bounds;
    // A raw pointer: the sheet is kept alive by the `sprites` member for as long as the layout is
    // being built.
    s.Sprites = sprites.get();
    return s;
}

const TextLayout& Text::Layout(ITextMeasurer& measurer, float pixelsPerUnit) {
    Rect bounds = GetTransform().LocalRect();
    // The rect, scale and measurer are compared here because they can change without any setter of
    // this class being called.
    if (layoutValid && bounds == layoutBounds && pixelsPerUnit == layoutScale && &measurer == layoutMeasurer) return layout;
    const auto& pieces = Spans();
    TextLayoutSettings settings = Settings(bounds, pixelsPerUnit);
    layout = bestFit ? TextLayout::BestFit(pieces, settings, bestFitMin, bestFitMax, measurer)
                     : TextLayout::Build(pieces, settings, measurer);
    layoutValid = true;
    layoutBounds = bounds;
    layoutScale = pixelsPerUnit;
    layoutMeasurer = &measurer;
    ++layouts;
    return layout;
}

// Best fit plays no part here: both sizes are measured at the set font size.
Vector2 Text::PreferredSize(ITextMeasurer& measurer, float pixelsPerUnit) {
    const auto& pieces = Spans();
    Rect bounds = GetTransform().LocalRect();
    // The width of the text on one line, as wide as it likes.
    TextLayoutSettings oneLine = Settings({0, 0, std::numeric_limits<float>::max() / 4, bounds.height}, pixelsPerUnit);
    // Explicit line breaks still count, so the width is that of the widest line between them.
    oneLine.Wrap = false;
    float width = TextLayout::Build(pieces, oneLine, measurer).Size.x;
    // The height laid out in the rect's width (the same as one line's without wrapping).
    float height = wordWrap ? TextLayout::Build(pieces, Settings(bounds, pixelsPerUnit), measurer).Size.y
                            : TextLayout::Build(pieces, oneLine, measurer).Size.y;
    return {width, height};
}

void Text::CalculateLayoutInput(int axis, const LayoutContext& context) {
    if (!context.Measurer) {
        preferred = {};
        return;
    }
    // Widths are settled before heights are asked for, so wrapped text knows its width.
    Vector2 size = PreferredSize(*context.Measurer, context.PixelsPerUnit);
    // Only the asked axis is stored; a height measured during the width pass could come from a
    // rect width that is not settled yet.
    if (axis == 0) preferred.x = size.x;
    else preferred.y = size.y;
}

void Text::Render(RenderContext& context) {
    if (text.empty()) return;
    float alpha = color.a * context.Alpha;
    if (alpha <= 0) return;
    float ppu = context.CanvasScale > 0 ? context.CanvasScale : 1;
    IRenderer& renderer = context.Renderer;
    const TextLayout& laid = Layout(renderer, ppu);

    auto shade = [&](const std::optional<Color>& tint) {
        Color c = tint ? *tint : color;
        // `alpha` already holds the text colour's own alpha, so an untinted run multiplies by 1
        // rather than by it again. A tint of alpha 0.5 in a text of alpha 0.5 gives 0.25.
        c.a = (tint ? tint->a : 1) * alpha;
        return c;
    };
    for (const TextRun& run : laid.Runs) {
        TextStyle style;
        // Back from whole pixels to canvas units: 54 pixels at a scale of 1.5 are 36 units.
        style.Size = run.PixelSize / ppu;
        style.Weight = run.Weight;
        style.Slant = run.Slant;
        style.Color = shade(run.Tint);
        style.Horizontal = HorizontalAlignment::Left;
        style.Vertical = VerticalAlignment::Bottom;
        renderer.DrawText(run.Text, style, context.World, run.Box, ppu);
    }
    for (const TextStrike& strike : laid.Strikes) renderer.FillRect(context.World, strike.Box, shade(strike.Tint));
    for (const TextSprite& glyph : laid.Sprites) {
        const Sprite& frame = glyph.Frame;
        Vector2 source = frame.SourceSize();
        Rect region = frame.Region();
        // Both values are divided by below.
        if (source.x <= 0 || region.height <= 0) continue;
        // The sheet rasterised so this frame is as many pixels high as it is drawn.
        float k = glyph.Box.height * ppu / region.height;
        // A frame 64 high drawn 32 units high at scale 1.5 covers 48 pixels, so k is 0.75 and a
        // 512 by 256 sheet is asked for at 384 by 192.
        PixelSize pixels{std::max(1, static_cast<int>(std::lround(source.x * k))), std::max(1, static_cast<int>(std::lround(source.y * k)))};
        // One slot serves the whole text, so frames drawn at the same scale share a texture.
        TextureRef sheet = spriteTexture.Get(renderer, frame, pixels);
        if (!sheet) continue;
        // The texture may not have the size asked for, as with bitmaps, so the region is scaled by
        // the size it really has.
        float sx = sheet.Width() / source.x, sy = sheet.Height() / source.y;
        Rect from{region.x * sx, region.y * sy, region.width * sx, region.height * sy};
        // White keeps the picture's own colours; only the text's alpha applies, so sprites fade
        // with the text.
        renderer.DrawTexture(sheet, from, context.World, glyph.Box, {1, 1, 1, alpha});
    }
}

} // namespace engine
