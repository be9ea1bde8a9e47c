#pragma once

#include "engine/render/Renderable.h"
#include "engine/render/TextStyle.h"

#include <string>

namespace engine {

// One line of UTF-8 text aligned inside its object's rect. The font size is in
// the units of the canvas (reference pixels).
class Text : public Renderable {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return style.Size; }
    void SetFontSize(float value) { style.Size = value; }
    Color GetColor() const { return style.Color; }
    void SetColor(Color value) { style.Color = value; }
    bool Bold() const { return style.Weight == FontWeight::Bold; }
    void SetBold(bool value) { style.Weight = value ? FontWeight::Bold : FontWeight::Regular; }
    HorizontalAlignment Horizontal() const { return style.Horizontal; }
    VerticalAlignment Vertical() const { return style.Vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
        style.Horizontal = horizontal;
        style.Vertical = vertical;
    }

    void Render(RenderContext& context) override;

private:
    std::string text;
    TextStyle style;
};

} // namespace engine
