#pragma once

#include <string>

namespace engine {
class Text;
}

namespace scenario {

// How a label reads on screen, for the runs that press buttons by their label.
class ShownText {
public:
    // The text as drawn: upper-cased where the label shows it so.
    static std::string AsDrawn(const engine::Text& text);
    // Active, not empty, not faded out and not scaled away.
    static bool Visible(const engine::Text& text);
};

} // namespace scenario
