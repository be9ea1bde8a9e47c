#pragma once

namespace engine {

class ITextMeasurer;

// What a layout rebuild hands the elements it asks for their sizes: text needs
// the fonts, measured at the pixel size it is drawn at.
struct LayoutContext {
    ITextMeasurer* Measurer = nullptr; // none: texts have no size of their own
    float PixelsPerUnit = 1;
};

} // namespace engine
