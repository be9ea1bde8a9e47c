#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// Drawing steps shared by the home screen and the level map, in canvas
// reference units; positions are offsets of a centre from the parent's centre.
class HomeArt {
public:
    static constexpr engine::Color Gold = engine::Color::FromRgba8(0xFF, 0xC8, 0x3D);
    static constexpr engine::Color Cream = engine::Color::FromRgba8(0xFF, 0xF4, 0xD6);
    static constexpr engine::Color Pale = engine::Color::FromRgba8(0xD9, 0xDE, 0xFF);
    static constexpr engine::Color Orange = engine::Color::FromRgba8(0xFF, 0x9A, 0x2E);
    static constexpr engine::Color Shade = {0, 0, 0, 0.28f};

    // A text that takes no taps; with a key it follows the language.
    static engine::Text& Caption(engine::GameObject& parent, const std::string& name, const std::string& text,
                                 float size, engine::Vector2 box, engine::Vector2 offset, engine::Color color,
                                 bool bold, const std::string& key = {});
    static engine::Image& Picture(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                  engine::Vector2 size, engine::Vector2 offset);
    // A round plate of one colour.
    static engine::Image& Disc(engine::GameObject& parent, const std::string& name, float diameter,
                               engine::Vector2 offset, engine::Color color);
    // The game's mark: a few shapes of coloured blocks fitted together.
    static engine::GameObject& BlockMark(engine::GameObject& parent, engine::Vector2 centre, float cell);
    // The title block: the mark, the game's name and its line below.
    static engine::GameObject& Logo(engine::GameObject& parent, engine::Vector2 centre);
    // A large sliced button with a soft shadow under it and a bold caption.
    static engine::Button& BigButton(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                     engine::Vector2 size, engine::Vector2 offset, const std::string& label,
                                     const std::string& key, float fontSize = 76);
};
