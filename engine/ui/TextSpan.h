#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {

// A piece of a text with one style, as rich-text tags leave it: a run of
// characters, an inline sprite, or a line break.
struct TextSpan {
    enum class Kind { Text, Sprite, LineBreak };

    Kind Type = Kind::Text;
    std::string Content;       // the characters of a text span
    std::optional<Color> Tint; // from a colour tag; none keeps the text's own colour
    bool Bold = false;
    bool Italic = false;
    bool Strikethrough = false;
    float SizeScale = 1;  // share of the text's font size, from a percentage size tag
    float SizeUnits = 0;  // a size given in units instead (above 0 when set)
    int SpriteIndex = -1; // a sprite by frame index...
    std::string SpriteName; // ...or by frame name

    // Same look: adjacent text spans with the same style can be drawn as one.
    bool SameStyle(const TextSpan& other) const {
        return Tint == other.Tint && Bold == other.Bold && Italic == other.Italic &&
               Strikethrough == other.Strikethrough && SizeScale == other.SizeScale && SizeUnits == other.SizeUnits;
    }
    float FontSize(float baseSize) const { return SizeUnits > 0 ? SizeUnits : baseSize * SizeScale; }
};

} // namespace engine
