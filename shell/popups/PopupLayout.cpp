#include "shell/popups/PopupLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/localization/LocalizedText.h"

engine::GameObject& PopupLayout::Stretched(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = parent.CreateChild(name);
    child.GetTransform().StretchToParent();
    return child;
}

engine::GameObject& PopupLayout::Centred(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                         engine::Vector2 offset) {
    engine::GameObject& child = parent.CreateChild(name);
    engine::Transform& t = child.GetTransform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition(offset);
    t.SetSizeDelta(size);
    return child;
}

engine::Image& PopupLayout::Picture(engine::GameObject& object, std::string_view sprite, bool sliced) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::Named(sprite));
    image.Type = sliced ? engine::ImageType::Sliced : engine::ImageType::Simple;
    image.PreserveAspect = !sliced;
    return image;
}

engine::Image& PopupLayout::Fill(engine::GameObject& object, engine::Color color) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& PopupLayout::Label(engine::GameObject& object, const std::string& text, float fontSize,
                                 engine::Color color, bool bold) {
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetWordWrap(true);
    return label;
}

engine::Button& PopupLayout::LabelledButton(engine::GameObject& parent, const std::string& name,
                                            std::string_view sprite, engine::Vector2 size, engine::Vector2 offset,
                                            const std::string& label, const std::string& labelKey) {
    engine::GameObject& object = Centred(parent, name, size, offset);
    Picture(object, sprite, true);
    engine::Button& button = object.AddComponent<engine::Button>();
    engine::GameObject& text = Stretched(object, "Text");
    Label(text, label, 52, engine::Color::White(), true);
    if (!labelKey.empty()) text.AddComponent<Corvend::LocalizedText>(labelKey);
    return button;
}

engine::Button& PopupLayout::IconButton(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                        engine::Vector2 size, engine::Vector2 offset) {
    engine::GameObject& object = Centred(parent, name, size, offset);
    Picture(object, sprite);
    return object.AddComponent<engine::Button>();
}

engine::GameObject& PopupLayout::ModalRoot(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& root = Stretched(parent, name);
    Fill(root, Dimmer);
    return root;
}
