#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The look the settings screens share, in canvas reference units from the
// parent's centre: a dimmed modal root, a light panel with a ribbon title,
// captions and the coloured buttons.
class SettingsLayout {
public:
    static constexpr engine::Color CardFace = engine::Color::FromRgba8(0xEE, 0xF0, 0xFA);
    static constexpr engine::Color Accent = engine::Color::FromRgba8(0x6B, 0x4E, 0xC8);

    // The root of a group, built closed so it wakes when first shown: full screen, dimming what is below.
    static engine::GameObject& Root(engine::GameObject& parent, const std::string& name);
    static engine::GameObject& Panel(engine::GameObject& root, engine::Vector2 size, engine::Vector2 offset = {0, 0});
    static engine::Text& Header(engine::GameObject& panel, float panelHeight, const std::string& title,
                                const std::string& key);
    static engine::Text& Caption(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 offset, const std::string& text, float fontSize, engine::Color color,
                                 bool bold, const std::string& key = {});
    static engine::Image& Icon(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                               engine::Vector2 size, engine::Vector2 offset);
    static engine::Button& WideButton(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                      engine::Vector2 size, engine::Vector2 offset, const std::string& label,
                                      const std::string& key = {});
    // The close cross in the panel's top right corner.
    static engine::Button& CornerClose(engine::GameObject& panel, engine::Vector2 panelSize);

    // Calls `handler` on every click while the target lives.
    template <class T>
    static void OnClick(engine::Button& button, T& target, void (T::*handler)()) {
        Bind(button, [weak = engine::Weak<T>(&target), handler] {
            if (T* t = weak.Get()) (t->*handler)();
        });
    }
    static void Bind(engine::Button& button, std::function<void()> onClick);
};
