/*
 * Breaks styled spans into lines and places them in a rect as text runs, strikes and sprites.
 * Builder gathers pieces into a pending word and the spaces before it; EmitWord moves them to the
 * current line, wraps when the line grows too wide, and leaves a word too wide for a whole line to
 * BreakWord. FinishLine closes lines, and Place then measures them and works out coordinates with
 * y pointing up. Sizes are in canvas units, but fonts are measured at whole pixel sizes and
 * divided by the scale. BestFit repeats the whole build at different font sizes.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Inline sprites are one font size tall and dip below the baseline like descenders.
constexpr float SpriteDescentShare = 0.15f;
// A strike runs through the middle of lower-case letters.
constexpr float StrikeHeightShare = 0.28f;
constexpr float StrikeThicknessShare = 0.07f;
// Widths are sums of floats; this keeps a line that exactly fits from wrapping.
constexpr float Slack = 0.01f;

// A piece of a line in one look, either text or a sprite. For text, Width is set when the piece is
// appended to a line; a sprite brings its own.
struct Segment {
    bool IsSprite = false;
    FontWeight Weight = FontWeight::Regular;
    FontSlant Slant = FontSlant::Upright;
    int PixelSize = 1;
    std::optional<Color> Tint;
    bool Strike = false;
    std::string Text;
    float Width = 0;
    Sprite Frame;
    float SpriteSize = 0;

    // Sprites never match, so each stays a segment of its own.
    bool SameLook(const Segment& o) const {
        return !IsSprite && !o.IsSprite && Weight == o.Weight && Slant == o.Slant && PixelSize == o.PixelSize &&
               Tint == o.Tint && Strike == o.Strike;
    }
};

// HasWord tells whether the line may be closed by wrapping; without that check a word wider than
// the rect would leave an empty line before it.
struct Line {
    std::vector<Segment> Segments;
    float Width = 0;
    bool HasWord = false;
    Segment Look; // what an empty line is measured by
};

// Length of a UTF-8 sequence from its first byte: 0xC3 gives 2, 0xE2 gives 3. A byte that cannot
// start a sequence counts as 1, so the caller still moves forward.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;
}

class Builder {
public:
    // The settings are held by reference and must outlive the builder. A scale of zero or less
    // counts as 1, as it is divided by.
    Builder(const TextLayoutSettings& settings, ITextMeasurer& measurer)
        : settings(settings), measurer(measurer), ppu(settings.PixelsPerUnit > 0 ? settings.PixelsPerUnit : 1) {}

    TextLayout Run(const std::vector<TextSpan>& spans) {
        TextLayout layout;
        layout.FontSize = settings.FontSize;
        if (spans.empty()) return layout;
        for (const TextSpan& span : spans) {
            Segment look = LookOf(span);
            // Kept up to date with each span, so a line that ends up empty has the height of the
            // text around it.
            current.Look = look;
            switch (span.Type) {
            case TextSpan::Kind::LineBreak:
                EmitWord();
                spaces.clear(); // spaces before a break would only push the line off its alignment
                FinishLine(false);
                break;
            case TextSpan::Kind::Sprite:
                if (const Sprite* frame = FrameOf(span)) {
                    Vector2 native = frame->NativeSize();
                    look.IsSprite = true;
                    look.Frame = *frame;
                    look.SpriteSize = span.FontSize(settings.FontSize);
                    // The sprite is one font size high and keeps its proportions: at size 40, a
                    // 100 by 50 frame is 80 wide.
                    look.Width = native.y > 0 ? look.SpriteSize * native.x / native.y : look.SpriteSize;
                    // A sprite joins the pending word, so no line breaks between it and text that
                    // touches it.
                    word.push_back(std::move(look));
                }
                break;
            case TextSpan::Kind::Text: Split(span.Content, look); break;
            }
        }
        // Spaces after the last word are never appended, so they add nothing to the width. The
        // last line is closed even when empty: text ending in a break has one more, blank line.
        EmitWord();
        FinishLine(false);
        Place(layout);
        return layout;
    }

private:
    Segment LookOf(const TextSpan& span) const {
        Segment look;
        look.Weight = span.Bold ? FontWeight::Bold : settings.Weight;
        look.Slant = span.Italic ? FontSlant::Italic : settings.Slant;
        // Rounded to a whole pixel size of at least 1: size 12 at scale 1.3 is 15.6, so 16 pixels.
        look.PixelSize = std::max(1, static_cast<int>(std::lround(span.FontSize(settings.FontSize) * ppu)));
        look.Tint = span.Tint;
        look.Strike = span.Strikethrough;
        return look;
    }

    const Sprite* FrameOf(const TextSpan& span) const {
        if (!settings.Sprites) return nullptr;
        return span.SpriteName.empty() ? settings.Sprites->Get(span.SpriteIndex) : settings.Sprites->Get(span.SpriteName);
    }

    // Only a space ends a word, and the end of a span does not: a word that changes style halfway
    // becomes several pieces and still wraps as one.
    void Split(const std::string& text, const Segment& look) {
        size_t i = 0;
        while (i < text.size()) {
            bool space = text[i] == ' ';
            size_t end = i;
            while (end < text.size() && (text[end] == ' ') == space) ++end;
            Segment piece = look;
            piece.Text = text.substr(i, end - i);
            if (space) {
                EmitWord();
                spaces.push_back(std::move(piece));
            } else {
                word.push_back(std::move(piece));
            }
            i = end;
        }
    }

    float Measure(const Segment& s) { return s.IsSprite ? s.Width : measurer.Width(s.Text, s.Weight, s.Slant, s.PixelSize) / ppu; }

    void Append(Line& line, const Segment& piece) {
        if (!line.Segments.empty() && line.Segments.back().SameLook(piece)) {
            Segment& last = line.Segments.back();
            line.Width -= last.Width;
            last.Text += piece.Text;
            // The joined text is measured as a whole, because the widths of its parts need not add
            // up to it, for example with kerning.
            last.Width = Measure(last);
            line.Width += last.Width;
        } else {
            line.Segments.push_back(piece);
            line.Segments.back().Width = Measure(piece);
            line.Width += line.Segments.back().Width;
        }
    }

    bool TooWide(const Line& line) const { return settings.Wrap && line.Width > settings.Bounds.width + Slack; }

    void EmitWord() {
        if (word.empty()) return;
        // The word is tried on a copy, so the current line stays as it was if the word does not
        // fit.
        Line candidate = current;
        // A wrapped line starts at its first word.
        bool keepSpaces = !current.Segments.empty() || !wrapped;
        if (keepSpaces)
            for (const Segment& s : spaces) Append(candidate, s);
        for (const Segment& p : word) Append(candidate, p);
        if (current.HasWord && TooWide(candidate)) {
            // The closed line is the one without the pending spaces, so they do not shift centred
            // or right-aligned text.
            FinishLine(true);
            candidate = current;
            for (const Segment& p : word) Append(candidate, p);
        }
        if (TooWide(candidate)) {
            // At this point the current line has no word yet. FinishLine may have set `wrapped`
            // just above, in which case the spaces are dropped.
            BreakWord(keepSpaces && !wrapped ? spaces : std::vector<Segment>{});
        } else {
            current = std::move(candidate);
            current.HasWord = true;
        }
        spaces.clear();
        word.clear();
    }

    // A word wider than a line on its own: as many characters as fit on each line.
    void BreakWord(const std::vector<Segment>& leading) {
        Line line = current;
        for (const Segment& s : leading) Append(line, s);
        auto place = [&](const Segment& piece) {
            Line candidate = line;
            Append(candidate, piece);
            // A line takes at least one character even if that is too wide; otherwise a very
            // narrow rect would produce empty lines without end.
            if (line.HasWord && TooWide(candidate)) {
                current = std::move(line);
                FinishLine(true);
                line = current;
                Append(line, piece);
            } else {
                line = std::move(candidate);
            }
            line.HasWord = true;
        };
        for (const Segment& p : word) {
            if (p.IsSprite) {
                place(p);
                continue;
            }
            for (size_t i = 0; i < p.Text.size();) {
                // Cut to what is left, in case the text ends in the middle of a sequence.
                size_t length = std::min(CodePointLength(static_cast<unsigned char>(p.Text[i])), p.Text.size() - i);
                Segment piece = p;
                piece.Text = p.Text.substr(i, length);
                place(piece);
                i += length;
            }
        }
        current = std::move(line);
    }

    // `wrap` says that width, not an explicit break, ended the line; EmitWord then drops the
    // spaces before the next line's first word. The look is carried over so that a blank next line
    // can be measured.
    void FinishLine(bool wrap) {
        lines.push_back(std::move(current));
        Segment look = lines.back().Look;
        current = Line{};
        current.Look = look;
        wrapped = wrap;
    }

    struct Measures {
        float Ascent = 0, Descent = 0, Skip = 0;
    };
    Measures Of(const Segment& s) {
        if (s.IsSprite) return {s.SpriteSize * (1 - SpriteDescentShare), s.SpriteSize * SpriteDescentShare, s.SpriteSize};
        FontMetrics m = measurer.Metrics(s.Weight, s.Slant, s.PixelSize);
        // Fonts that give no line skip are stepped by their height.
        float skip = m.LineSkip > 0 ? m.LineSkip : m.Height;
        return {m.Ascent / ppu, m.Descent / ppu, skip / ppu};
    }

    void Place(TextLayout& layout) {
        std::vector<Measures> measures;
        measures.reserve(lines.size());
        float total = 0, widest = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            Measures line;
            // An empty line has no segments to measure, so its look alone gives it a height.
            if (lines[i].Segments.empty()) line = Of(lines[i].Look);
            for (const Segment& s : lines[i].Segments) {
                Measures m = Of(s);
                line.Ascent = std::max(line.Ascent, m.Ascent);
                line.Descent = std::max(line.Descent, m.Descent);
                line.Skip = std::max(line.Skip, m.Skip);
            }
            measures.push_back(line);
            // Spacing applies between lines only: three lines with a skip of 20 and a spacing of
            // 1.5 make 30 + 30 + 20 = 80.
            total += i + 1 < lines.size() ? line.Skip * settings.LineSpacing : line.Skip;
            widest = std::max(widest, lines[i].Width);
        }
        const Rect& b = settings.Bounds;
        float top = b.YMax();
        // Half of the free height goes above the text. Text taller than the rect makes this
        // negative and sticks out equally at both ends.
        if (settings.Vertical == VerticalAlignment::Middle) top -= (b.height - total) / 2;
        else if (settings.Vertical == VerticalAlignment::Bottom) top = b.y + total;
        float share = settings.Horizontal == HorizontalAlignment::Left ? 0 : settings.Horizontal == HorizontalAlignment::Center ? 0.5f : 1;

        for (size_t i = 0; i < lines.size(); ++i) {
            float baseline = top - measures[i].Ascent;
            float x = b.x + (b.width - lines[i].Width) * share;
            for (Segment& s : lines[i].Segments) {
                if (s.IsSprite) {
                    // The frame is moved out of the line, as the text of a run is below, so lines
                    // can be placed only once.
                    layout.Sprites.push_back({std::move(s.Frame), {x, baseline - s.SpriteSize * SpriteDescentShare, s.Width, s.SpriteSize}});
                } else {
                    // Each run's box starts its own descent below the baseline, so runs of
                    // different sizes on one line share that baseline.
                    Measures m = Of(s);
                    float size = s.PixelSize / ppu;
                    if (s.Strike) {
                        // At least one pixel thick: size 10 at scale 1 would give 0.7, so 1 is
                        // used.
                        float thickness = std::max(1 / ppu, size * StrikeThicknessShare);
                        layout.Strikes.push_back({s.Tint, {x, baseline + size * StrikeHeightShare - thickness / 2, s.Width, thickness}});
                    }
                    // A piece of spaces alone needs no run, but it can carry a strike and still
                    // moves x on.
                    if (s.Text.find_first_not_of(' ') != std::string::npos) {
                        FontMetrics fm = measurer.Metrics(s.Weight, s.Slant, s.PixelSize);
                        float height = (fm.Height > 0 ? fm.Height : fm.Ascent + fm.Descent) / ppu;
                        layout.Runs.push_back({std::move(s.Text), s.Weight, s.Slant, s.PixelSize, s.Tint,
                                               {x, baseline - m.Descent, s.Width, height}});
                    }
                }
                x += s.Width;
            }
            top -= measures[i].Skip * settings.LineSpacing;
        }
        layout.Size = {widest, total};
        layout.LineCount = static_cast<int>(lines.size());
    }

    const TextLayoutSettings& settings;
    ITextMeasurer& measurer;
    float ppu;
    std::vector<Line> lines;
    Line current;
    bool wrapped = false;
    std::vector<Segment> spaces;
    std::vector<Segment> word;
};

} // namespace

TextLayout TextLayout::Build(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings, ITextMeasurer& measurer) {
    return Builder(settings, measurer).Run(spans);
}

bool TextLayout::FitsIn(Rect bounds) const { return Size.x <= bounds.width + Slack && Size.y <= bounds.height + Slack; }

TextLayout TextLayout::BestFit(const std::vector<TextSpan>& spans, TextLayoutSettings settings, float minSize, float maxSize,
                               ITextMeasurer& measurer) {
    // Only whole sizes are tried, and bounds given in the wrong order are swapped: 10.5 to 40.9
    // searches 11 to 40.
    int low = std::max(1, static_cast<int>(std::ceil(std::min(minSize, maxSize))));
    int high = std::max(low, static_cast<int>(std::floor(std::max(minSize, maxSize))));
    auto at = [&](int size) {
        settings.FontSize = static_cast<float>(size);
        return Build(spans, settings, measurer);
    };
    // Larger sizes never fit better, so the largest fitting size is found by halving.
    TextLayout best = at(low);
    // If even the smallest size is too big, it is returned anyway and overflows the rect.
    if (!best.FitsIn(settings.Bounds)) return best;
    while (low < high) {
        // Rounded up so that the middle is above `low`: with 10 and 11 it is 11. Rounding down
        // would give 10 again and the loop would not end.
        int middle = low + (high - low + 1) / 2;
        TextLayout trial = at(middle);
        if (trial.FitsIn(settings.Bounds)) {
            // `low` is a size known to fit, and `best` is the layout made at it.
            low = middle;
            best = std::move(trial);
        } else {
            high = middle - 1;
        }
    }
    return best;
}

} // namespace engine
