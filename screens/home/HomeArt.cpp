/*
 * Builds the small visual pieces the home screens are made of: captions, pictures, discs, the logo
 * and large buttons. The bigger pieces are put together from the smaller ones, and the low-level
 * objects come from PopupLayout. Nothing is kept between calls; each returns the object or
 * component it made, so the caller can wire or adjust it.
 */
#include "screens/home/HomeArt.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupLayout.h"

using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

engine::Text& HomeArt::Caption(GameObject& parent, const std::string& name, const std::string& text, float size,
                               Vector2 box, Vector2 offset, engine::Color color, bool bold, const std::string& key) {
    engine::Text& label = L::TextBox(parent, name, box, offset, text, size, color, bold, key);
    label.RaycastTarget = false;
    return label;
}

engine::Image& HomeArt::Picture(GameObject& parent, const std::string& name, std::string_view sprite, Vector2 size,
                                Vector2 offset) {
    return L::Icon(parent, name, sprite, size, offset);
}

engine::Image& HomeArt::Disc(GameObject& parent, const std::string& name, float diameter, Vector2 offset,
                             engine::Color color) {
    engine::Image& image = Picture(parent, name, "mask_circle", {diameter, diameter}, offset);
    image.SetColor(color);
    return image;
}

GameObject& HomeArt::BlockMark(GameObject& parent, Vector2 centre, float cell) {
    struct Cell {
        int X, Y, Colour;
    };
    // Position in grid steps from the mark's centre, y upwards, then the number of the block
    // sprite. The 15 entries fill the 5 by 3 grid with no cell used twice.
    static constexpr Cell Cells[] = {{-2, 1, 1}, {-1, 1, 1}, {-1, 0, 1}, {0, 0, 3}, {0, 1, 3},   {1, 1, 3},
                                     {1, 0, 5},  {2, 0, 5},  {2, -1, 5}, {2, 1, 6}, {-2, 0, 2}, {-2, -1, 2},
                                     {-1, -1, 2}, {0, -1, 4}, {1, -1, 4}};
    GameObject& mark = L::Centred(parent, "BlockMark", {cell * 5, cell * 3}, centre);
    // Blocks are 6 units smaller than the grid step, which leaves the gap between them. With a
    // cell of 88 each is 82 wide, and {2, -1} lands at (176, -88).
    for (const Cell& c : Cells)
        Picture(mark, "Block", "block_" + std::to_string(c.Colour), {cell - 6, cell - 6},
                {static_cast<float>(c.X) * cell, static_cast<float>(c.Y) * cell});
    return mark;
}

GameObject& HomeArt::Logo(GameObject& parent, Vector2 centre) {
    GameObject& logo = L::Centred(parent, "Logo", {1000, 560}, centre);
    BlockMark(logo, {0, 140}, 88);
    // The same text, 6 units right and 6 down of the title. A change to the title's text, size or
    // box must be made in both calls.
    Caption(logo, "TitleShadow", "TILVARO", 150, {1000, 200}, {6, -106}, Shade, true);
    Caption(logo, "Title", "TILVARO", 150, {1000, 200}, {0, -100}, engine::Color::White(), true);
    Caption(logo, "Subtitle", "BLOCK PUZZLE", 56, {1000, 80}, {0, -220}, Pale, false, "txtLogo_Subtitle");
    return logo;
}

engine::Button& HomeArt::BigButton(GameObject& parent, const std::string& name, std::string_view sprite, Vector2 size,
                                   Vector2 offset, const std::string& label, const std::string& key, float fontSize) {
    // The shadow is a sibling of the button, not a child, so moving or hiding the button leaves it
    // behind. DailyButton finds it by this name.
    GameObject& shadow = L::Centred(parent, name + "Shadow", size, {offset.x, offset.y - 14});
    L::Picture(shadow, sprite, true).SetColor(Shade);
    // The shadow shows 14 units below the button; it must not catch taps there.
    shadow.GetComponent<engine::Image>()->RaycastTarget = false;
    GameObject& object = L::Centred(parent, name, size, offset);
    L::Picture(object, sprite, true);
    engine::Button& button = object.AddComponent<engine::Button>();
    button.TransitionMode = engine::Selectable::Transition::ColorTintAndScale;
    Caption(object, "Text", label, fontSize, {size.x - 60, fontSize * 1.4f}, {0, 4}, engine::Color::White(), true, key);
    return button;
}
