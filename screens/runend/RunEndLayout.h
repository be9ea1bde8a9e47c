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

// The look the closing screens share, in canvas reference units from the
// parent's centre: a dimmed modal root, a light panel with a ribbon title,
// captions, icons, stat cards and the wide coloured buttons.
class RunEndLayout {
public:
    static constexpr engine::Color Ribbon = engine::Color::FromRgba8(0xFF, 0xFF, 0xFF);
    static constexpr engine::Color CardFace = engine::Color::FromRgba8(0xEE, 0xF0, 0xFA);
    static constexpr engine::Color Gold = engine::Color::FromRgba8(0xF5, 0xB7, 0x31);
    static constexpr engine::Color Glow = engine::Color::FromRgba8(0xFF, 0xE8, 0x9A);

    // The panel under a modal root; its size and where its centre sits.
    static engine::GameObject& Panel(engine::GameObject& root, engine::Vector2 size, engine::Vector2 offset = {0, 0});
    // The ribbon across the panel's top edge with the title; the title text is returned.
    static engine::Text& Header(engine::GameObject& panel, float panelHeight, const std::string& title,
                                const std::string& key);
    static engine::Text& Caption(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 offset, const std::string& text, float fontSize, engine::Color color,
                                 bool bold, const std::string& key = {});
    static engine::Image& Icon(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                               engine::Vector2 size, engine::Vector2 offset);
    // A soft circle of light behind an icon.
    static void Halo(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 offset);
    // A small card with a label on top and a value below; the value text is returned.
    static engine::Text& StatCard(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                  engine::Vector2 offset, const std::string& label, const std::string& key);
    // A wide button with an optional icon left of its label.
    static engine::Button& WideButton(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                      engine::Vector2 size, engine::Vector2 offset, const std::string& label,
                                      const std::string& key, std::string_view icon = {});
    // A full-screen clear layer that swallows every tap while active.
    static engine::GameObject& InputBlocker(engine::GameObject& parent);
};
