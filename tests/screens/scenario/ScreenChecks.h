#pragma once

#include <string>
#include <vector>

namespace engine {
class ITextMeasurer;
class Runtime;
} // namespace engine

namespace scenario {

// What a person looking at a screen would call broken, as descriptions.
class ScreenChecks {
public:
    // Shown texts whose words do not fit their box: cut off, or shrunk below what the box allows.
    static std::vector<std::string> ClippedTexts(engine::Runtime& runtime, engine::ITextMeasurer& measurer);
    // Button labels that touch another picture of their button (an icon, a badge) or run into
    // its edges (less than `margin` reference units to spare on either side).
    static std::vector<std::string> CrowdedLabels(engine::Runtime& runtime, engine::ITextMeasurer& measurer,
                                                  float margin = 20);
};

} // namespace scenario
