#pragma once

#include "engine/core/Math.h"
#include "engine/render/ITextMeasurer.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayoutSettings.h"
#include "engine/ui/TextSpan.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Characters of one look on one line, drawn as one piece. Box is the rendered
// line's rect (from below the descender to above the ascender), in units.
struct TextRun {
    std::string Text;
    FontWeight Weight = FontWeight::Regular;
    FontSlant Slant = FontSlant::Upright;
    int PixelSize = 0;
    std::optional<Color> Tint; // none: the text's own colour
    Rect Box;
};

struct TextSprite {
    engine::Sprite Frame;
    Rect Box;
};

struct TextStrike {
    std::optional<Color> Tint;
    Rect Box;
};

// Spans placed in a rect: lines filled word by word, each line aligned, the
// block aligned vertically. Lines sit on a shared baseline whatever the sizes
// of their runs; a line is as tall as its tallest run and LineSpacing scales
// the step to the next. Spaces where a line was wrapped are dropped.
class TextLayout {
public:
    static TextLayout Build(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings, ITextMeasurer& measurer);
    // The largest whole size between the two that fits the bounds (the smallest when none does).
    static TextLayout BestFit(const std::vector<TextSpan>& spans, TextLayoutSettings settings, float minSize, float maxSize,
                              ITextMeasurer& measurer);

    bool FitsIn(Rect bounds) const;

    std::vector<TextRun> Runs;
    std::vector<TextSprite> Sprites;
    std::vector<TextStrike> Strikes;
    // Of the block: its widest line and the height of all lines.
    Vector2 Size;
    int LineCount = 0;
    // What the text was laid out at (best fit's choice).
    float FontSize = 0;
};

} // namespace engine
