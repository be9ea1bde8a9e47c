/*
 * Holds layout steps for popups: a closed root, a framed panel with a header, captions, icons and
 * buttons. Each builds on the shared PopupLayout steps and then sets sizes, fonts or pointer
 * behaviour on the result. The objects hang under the parent passed in, and the references
 * returned are for further setup.
 */
#include "screens/settings/SettingsLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/localization/LocalizedText.h"
#include "shell/popups/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

// Switched off as soon as it is made, so whatever is added under it stays inactive until the root
// is activated.
GameObject& SettingsLayout::Root(GameObject& parent, const std::string& name) {
    GameObject& root = L::ModalRoot(parent, name);
    root.SetActive(false);
    return root;
}

GameObject& SettingsLayout::Panel(GameObject& root, Vector2 size, Vector2 offset) {
    GameObject& panel = L::Centred(root, "PnlPopup", size, offset);
    L::Picture(panel, "panel", true);
    return panel;
}

engine::Text& SettingsLayout::Header(GameObject& panel, float panelHeight, const std::string& title,
                                     const std::string& key) {
    // For a panel 1500 high the ribbon's centre is at 730. Being 160 high it spans 650 to 810, so
    // it stands 60 above the panel's top edge.
    GameObject& ribbon = L::Centred(panel, "Header", {760, 160}, {0, panelHeight / 2 - 20});
    L::Picture(ribbon, "panel_header", true).RaycastTarget = false;
    return Caption(ribbon, "TxtTitle", {680, 116}, {0, 6}, title, 70, Color::White(), true, key);
}

engine::Text& SettingsLayout::Caption(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                                      const std::string& text, float fontSize, Color color, bool bold,
                                      const std::string& key) {
    GameObject& object = L::Centred(parent, name, size, offset);
    engine::Text& label = L::Label(object, text, fontSize, color, bold);
    label.SetBestFit(true, fontSize * 0.5f, fontSize);
    // An empty key leaves the text without a LocalizedText, which suits captions whose words are
    // set by code.
    if (!key.empty()) object.AddComponent<Corvend::LocalizedText>(key);
    return label;
}

engine::Image& SettingsLayout::Icon(GameObject& parent, const std::string& name, std::string_view sprite, Vector2 size,
                                    Vector2 offset) {
    GameObject& object = L::Centred(parent, name, size, offset);
    engine::Image& image = L::Picture(object, sprite);
    // Icons let presses through, so one laid over a button does not take its clicks.
    image.RaycastTarget = false;
    return image;
}

engine::Button& SettingsLayout::WideButton(GameObject& parent, const std::string& name, std::string_view sprite,
                                           Vector2 size, Vector2 offset, const std::string& label,
                                           const std::string& key) {
    engine::Button& button = L::LabelledButton(parent, name, sprite, size, offset, label, key);
    // Relies on LabelledButton naming its text child "Text".
    engine::Text* text = button.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    // A button 150 high gets size 56 and may shrink to 28; one 90 high gets 44 and may shrink to
    // 22.
    const float fontSize = size.y >= 130 ? 56.f : 44.f;
    text->SetFontSize(fontSize);
    text->SetWordWrap(false);
    text->SetBestFit(true, fontSize * 0.5f, fontSize);
    return button;
}

engine::Button& SettingsLayout::CornerClose(GameObject& panel, Vector2 panelSize) {
    // On a panel of 900 by 1500 this is {410, 710}, so the button overhangs the corner by 20 on
    // both sides.
    return L::IconButton(panel, "BtnClose", "close", {120, 120}, {panelSize.x / 2 - 40, panelSize.y / 2 - 40});
}

void SettingsLayout::Bind(engine::Button& button, std::function<void()> onClick) {
    // Adds to the handlers already there, so binding twice runs both.
    button.OnClick.Add(std::move(onClick));
}
