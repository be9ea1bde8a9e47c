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

// Small building steps of the standard popups' objects, in canvas reference
// units (1080 x 1920). Positions are offsets of an object's centre from its
// parent's centre.
class PopupLayout {
public:
    static constexpr engine::Color Ink = engine::Color::FromRgba8(0x26, 0x30, 0x4A);
    static constexpr engine::Color SoftInk = engine::Color::FromRgba8(0x4A, 0x56, 0x74);
    static constexpr engine::Color Dimmer = {0, 0, 0, 0.6f};

    // A child that fills its parent.
    static engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name);
    // A child of `size` centred at `offset` from the parent's centre.
    static engine::GameObject& Centred(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                       engine::Vector2 offset = {0, 0});
    // An image of a named sprite (sliced when the sprite has borders to keep).
    static engine::Image& Picture(engine::GameObject& object, std::string_view sprite, bool sliced = false);
    static engine::Image& Fill(engine::GameObject& object, engine::Color color);
    static engine::Text& Label(engine::GameObject& object, const std::string& text, float fontSize, engine::Color color,
                               bool bold = false);
    // A sliced button with a centred label; with a key the label follows the language.
    static engine::Button& LabelledButton(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                          engine::Vector2 size, engine::Vector2 offset, const std::string& label,
                                          const std::string& labelKey = {});
    static engine::Button& IconButton(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                      engine::Vector2 size, engine::Vector2 offset);
    // The full-screen dimmed root of a modal popup; it keeps taps off the screen below.
    static engine::GameObject& ModalRoot(engine::GameObject& parent, const std::string& name);
};
