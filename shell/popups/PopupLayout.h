#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Slider;
class Image;
class Text;
} // namespace engine

// Small building steps of the popups and screens built in code, in canvas
// reference units (1080 x 1920). Positions are offsets of an object's centre
// from its parent's centre.
class PopupLayout {
public:
    static constexpr engine::Color Ink = engine::Color::FromRgba8(0x26, 0x30, 0x4A);
    static constexpr engine::Color SoftInk = engine::Color::FromRgba8(0x4A, 0x56, 0x74);
    static constexpr engine::Color Dimmer = {0, 0, 0, 0.6f};
    static constexpr engine::Color CardFace = engine::Color::FromRgba8(0xEE, 0xF0, 0xFA);
    static constexpr engine::Color Accent = engine::Color::FromRgba8(0x6B, 0x4E, 0xC8);
    static constexpr engine::Color Gold = engine::Color::FromRgba8(0xF5, 0xB7, 0x31);
    static constexpr engine::Color Glow = engine::Color::FromRgba8(0xFF, 0xE8, 0x9A);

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
    // A full-screen clear layer that swallows every tap while active; built hidden.
    static engine::GameObject& InputBlocker(engine::GameObject& parent);

    // A text in a box of its own; with a key it follows the language.
    static engine::Text& TextBox(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 offset, const std::string& text, float fontSize, engine::Color color,
                                 bool bold, const std::string& key = {});
    // A text box whose text shrinks, down to half its size, to fit the box.
    static engine::Text& Caption(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 offset, const std::string& text, float fontSize, engine::Color color,
                                 bool bold, const std::string& key = {});
    // A picture that takes no taps.
    static engine::Image& Icon(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                               engine::Vector2 size, engine::Vector2 offset);
    // A soft circle of light behind an icon.
    static engine::Image& Halo(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 offset);
    // A light card that takes no taps.
    static engine::GameObject& Card(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 offset);

    // A bar that only shows a value from 0 to 1 (empty at first): its track,
    // with the fill in an area of `fillSize` inside it.
    static engine::Slider& ProgressBar(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                       engine::Vector2 offset, engine::Vector2 fillSize);

    // The light panel of a screen under its modal root.
    static engine::GameObject& Panel(engine::GameObject& root, engine::Vector2 size, engine::Vector2 offset = {0, 0});
    // The ribbon across the panel's top edge with the title, which it returns. The
    // ribbon keeps to that edge when the panel's height changes later.
    static engine::Text& Header(engine::GameObject& panel, const std::string& title, const std::string& key);
    // The close cross in the panel's top right corner.
    static engine::Button& CornerClose(engine::GameObject& panel, engine::Vector2 panelSize);
    // Keeps a button's label ("Text") between `left` and `right` units from its sides, shrinking
    // the words to fit there: room for an icon on one side, a badge on the other.
    static void InsetLabel(engine::Button& button, float left, float right, const std::string& label = "Text");
    static constexpr float LabelMargin = 24;
    // A wide button with a bold one-line label (smaller on short buttons) and an optional icon left of it.
    static engine::Button& WideButton(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                      engine::Vector2 size, engine::Vector2 offset, const std::string& label,
                                      const std::string& key = {}, std::string_view icon = {});

    // Groups are built closed, so they wake when first shown, with their fields set.
    template <class T>
    static T& Closed(engine::GameObject& root) {
        root.SetActive(false);
        return root.AddComponent<T>();
    }

    // A closed screen of component T: the dimmed root, its panel, the ribbon
    // title and, given a handler, the close cross bound to it.
    template <class T>
    struct Framed {
        T& Screen;
        engine::GameObject& Panel;
        engine::Text& Title;
    };
    template <class T>
    static Framed<T> FramedScreen(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                  engine::Vector2 offset, const std::string& title, const std::string& key,
                                  void (T::*onClose)() = nullptr) {
        engine::GameObject& root = ModalRoot(parent, name);
        T& screen = Closed<T>(root);
        engine::GameObject& panel = PopupLayout::Panel(root, size, offset);
        engine::Text& titleText = Header(panel, title, key);
        if (onClose != nullptr) OnClick(CornerClose(panel, size), screen, onClose);
        return {screen, panel, titleText};
    }

    // Calls `handler` on every click while the target lives.
    template <class T>
    static void OnClick(engine::Button& button, T& target, void (T::*handler)()) {
        Bind(button, [weak = engine::Weak<T>(&target), handler] {
            if (T* t = weak.Get()) (t->*handler)();
        });
    }
    static void Bind(engine::Button& button, std::function<void()> onClick);
};
