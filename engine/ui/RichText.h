#pragma once

#include "engine/ui/TextSpan.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Reads the markup of labels: <color=#RRGGBB> or <color=#RRGGBBAA> (or a plain
// colour name), <b>, <i>, <s>, <size=NNN%> or <size=NN> in units, <br>, and
// <sprite=N> or <sprite name="x"> for a frame of the text's sprite sheet.
// Tag names are case-insensitive; a newline breaks the line as <br> does.
//
// Something that only looks like a tag with another name ("<3", "<name>") is
// ordinary text. A known tag with a bad value, a closing tag without its
// opening one or a tag left open is malformed: the whole text is then shown as
// written, tags and all, so a broken string is visible rather than half-styled.
class RichText {
public:
    // The spans of `text`, or nullopt when its markup is malformed.
    static std::optional<std::vector<TextSpan>> Parse(std::string_view text);
    // `text` as it is, split only at newlines.
    static std::vector<TextSpan> Plain(std::string_view text);
    // Spans of rich text, or of the text as written when it is malformed.
    static std::vector<TextSpan> ParseOrPlain(std::string_view text);

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; nullopt otherwise.
    static std::optional<Color> ParseColor(std::string_view value);

    // Upper-cases ASCII and Latin-1 letters of the spans' characters, leaving tags' effects alone.
    static void ToUpper(std::vector<TextSpan>& spans);
};

} // namespace engine
