#pragma once

#include "engine/render/Renderable.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/SpriteTexture.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class ITextMeasurer;
class SpriteSheet;

// UTF-8 text aligned inside its object's rect, in DejaVu Sans at a size in the
// units of the canvas (reference pixels). With rich text on (the default) the
// tags RichText reads style parts of it; malformed markup shows as written.
// Lines break at <br> and newlines, and between words to stay inside the rect
// when word wrap is on. Best fit picks the largest size between its bounds at
// which the text fits the rect. Line spacing scales the step between lines.
//
// The layout is kept until the text, a setting that changes its size or shape,
// the rect or the canvas scale changes; colour changes (fades) reuse it.
class Text : public Renderable, public ILayoutElement {
public:
    // Labels let the pointer through to what lies under them unless set.
    bool RaycastTarget = false;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    bool Bold() const { return weight == FontWeight::Bold; }
    void SetBold(bool value);
    bool Italic() const { return slant == FontSlant::Italic; }
    void SetItalic(bool value);
    HorizontalAlignment Horizontal() const { return horizontal; }
    VerticalAlignment Vertical() const { return vertical; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);

    bool IsRichText() const { return richText; }
    void SetRichText(bool value);
    bool WordWrap() const { return wordWrap; }
    void SetWordWrap(bool value);
    bool UpperCase() const { return upperCase; }
    void SetUpperCase(bool value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    bool BestFit() const { return bestFit; }
    float BestFitMinSize() const { return bestFitMin; }
    float BestFitMaxSize() const { return bestFitMax; }
    void SetBestFit(bool on, float minSize = 10, float maxSize = 40);
    // Where <sprite> frames come from; the shipped inline sheet unless set.
    const std::shared_ptr<const SpriteSheet>& Sprites() const { return sprites; }
    void SetSprites(std::shared_ptr<const SpriteSheet> sheet);

    // The text laid out in its rect at `pixelsPerUnit`, from the cache when nothing changed.
    const TextLayout& Layout(ITextMeasurer& measurer, float pixelsPerUnit);
    // Size of the text on one line (width) and laid out in the rect's width (height).
    Vector2 PreferredSize(ITextMeasurer& measurer, float pixelsPerUnit);
    // Layouts made so far; tells a cached layout from a new one.
    size_t LayoutCount() const { return layouts; }

    void CalculateLayoutInput(int axis, const LayoutContext& context) override;
    float MinSize(int axis) const override { return 0; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferred.x : preferred.y; }
    uint64_t LayoutVersion() const override { return version; }

    void Render(RenderContext& context) override;

private:
    void Changed();
    const std::vector<TextSpan>& Spans();
    TextLayoutSettings Settings(Rect bounds, float pixelsPerUnit);

    std::string text;
    float fontSize = 36;
    Color color = Color::White();
    FontWeight weight = FontWeight::Regular;
    FontSlant slant = FontSlant::Upright;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool richText = true;
    bool wordWrap = false;
    bool upperCase = false;
    float lineSpacing = 1;
    bool bestFit = false;
    float bestFitMin = 10;
    float bestFitMax = 40;
    std::shared_ptr<const SpriteSheet> sprites;

    uint64_t version = 0;
    bool spansValid = false;
    std::vector<TextSpan> spans;
    // The cached layout and what it was made for.
    TextLayout layout;
    bool layoutValid = false;
    Rect layoutBounds;
    float layoutScale = 0;
    const ITextMeasurer* layoutMeasurer = nullptr;
    size_t layouts = 0;
    Vector2 preferred;
    SpriteTexture spriteTexture;
};

} // namespace engine
