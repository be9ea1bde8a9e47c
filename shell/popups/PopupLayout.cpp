/*
 * Builds the objects of popups and screens from code, small steps feeding larger ones. Stretched
 * and Centred place a child, Picture, Fill and Label give it content, and buttons, captions, cards
 * and bars combine these. The class holds no state: each call adds children or components to the
 * object it is given and returns the new part, so the caller can adjust it further.
 */
#include "shell/popups/PopupLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFill.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/input/UIBackKeyTarget.h"
#include "shell/localization/LocalizedText.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject& PopupLayout::Stretched(GameObject& parent, const std::string& name) {
    GameObject& child = parent.CreateChild(name);
    child.GetTransform().StretchToParent();
    return child;
}

GameObject& PopupLayout::Centred(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset) {
    GameObject& child = parent.CreateChild(name);
    engine::Transform& t = child.GetTransform();
    // Both anchors meet at the parent's centre, so the size delta is the child's real size and
    // does not change with the parent's.
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition(offset);
    t.SetSizeDelta(size);
    return child;
}

engine::Image& PopupLayout::Picture(GameObject& object, std::string_view sprite, bool sliced) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::Named(sprite));
    image.Type = sliced ? engine::ImageType::Sliced : engine::ImageType::Simple;
    // A sliced image has to stretch to the object's size, while a simple one keeps its proportions
    // inside it.
    image.PreserveAspect = !sliced;
    return image;
}

engine::Image& PopupLayout::Fill(GameObject& object, Color color) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& PopupLayout::Label(GameObject& object, const std::string& text, float fontSize, Color color, bool bold) {
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetWordWrap(true);
    return label;
}

engine::Button& PopupLayout::LabelledButton(GameObject& parent, const std::string& name, std::string_view sprite,
                                            Vector2 size, Vector2 offset, const std::string& label,
                                            const std::string& labelKey) {
    GameObject& object = Centred(parent, name, size, offset);
    Picture(object, sprite, true);
    engine::Button& button = object.AddComponent<engine::Button>();
    GameObject& text = Stretched(object, "Text");
    Label(text, label, 52, Color::White(), true);
    // The key goes on the label's own object, beside the Text it localises; without a key the
    // given words stay as they are.
    if (!labelKey.empty()) text.AddComponent<Corvend::LocalizedText>(labelKey);
    // A longer word in another language shrinks rather than touching the button's edges.
    InsetLabel(button, LabelMargin, LabelMargin);
    return button;
}

void PopupLayout::InsetLabel(engine::Button& button, float left, float right, const std::string& label) {
    GameObject* textObject = button.GetGameObject().Find(label);
    engine::Text* text = textObject != nullptr ? textObject->GetComponent<engine::Text>() : nullptr;
    // A button without such a label, for example one from IconButton, is left unchanged.
    if (text == nullptr) return;
    engine::Transform& t = textObject->GetTransform();
    // Only the horizontal anchors are stretched to the button's sides; the label's vertical
    // placement is kept.
    t.SetAnchors({0, t.AnchorMin().y}, {1, t.AnchorMax().y});
    t.SetSizeDelta({-(left + right), t.SizeDelta().y});
    // Uneven insets shift the centre: on a button 400 wide, left 100 and right 24 give a width of
    // 276 and a shift of 38, so a centred label spans 100 to 376.
    t.SetAnchoredPosition({(left - right) / 2, t.AnchoredPosition().y});
    text->SetWordWrap(false);
    // Once best fit is on, its maximum holds the intended size. Reading that lets the method run
    // twice on one label, as WideButton does, without the size shrinking each time.
    const float size = text->BestFit() ? text->BestFitMaxSize() : text->FontSize();
    text->SetBestFit(true, size * 0.5f, size);
}

engine::Button& PopupLayout::IconButton(GameObject& parent, const std::string& name, std::string_view sprite,
                                        Vector2 size, Vector2 offset) {
    GameObject& object = Centred(parent, name, size, offset);
    Picture(object, sprite);
    return object.AddComponent<engine::Button>();
}

GameObject& PopupLayout::ModalRoot(GameObject& parent, const std::string& name) {
    GameObject& root = Stretched(parent, name);
    // The dimmer reaches past the layout to the window's edges, and takes every tap outside the panel.
    GameObject& dim = Stretched(root, "Dim");
    dim.AddComponent<engine::ScreenFill>();
    Fill(dim, Dimmer);
    return root;
}

GameObject& PopupLayout::InputBlocker(GameObject& parent) {
    GameObject& blocker = Stretched(parent, "PnlBlockInput");
    // The image is invisible and is there only to catch taps.
    Fill(blocker, Color::Clear());
    blocker.SetActive(false);
    return blocker;
}

engine::Text& PopupLayout::TextBox(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                                   const std::string& text, float fontSize, Color color, bool bold,
                                   const std::string& key) {
    GameObject& object = Centred(parent, name, size, offset);
    engine::Text& label = Label(object, text, fontSize, color, bold);
    if (!key.empty()) object.AddComponent<Corvend::LocalizedText>(key);
    return label;
}

engine::Text& PopupLayout::Caption(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                                   const std::string& text, float fontSize, Color color, bool bold,
                                   const std::string& key) {
    engine::Text& label = TextBox(parent, name, size, offset, text, fontSize, color, bold, key);
    // A caption of size 70 may shrink as far as 35 to fit its box.
    label.SetBestFit(true, fontSize * 0.5f, fontSize);
    return label;
}

engine::Image& PopupLayout::Icon(GameObject& parent, const std::string& name, std::string_view sprite, Vector2 size,
                                 Vector2 offset) {
    engine::Image& image = Picture(Centred(parent, name, size, offset), sprite);
    // Lets taps through to what lies beneath, so an icon on a button does not block it.
    image.RaycastTarget = false;
    return image;
}

engine::Image& PopupLayout::Halo(GameObject& parent, Vector2 size, Vector2 offset) {
    engine::Image& glow = Icon(parent, "Glow", "mask_circle", size, offset);
    glow.SetColor(Glow);
    return glow;
}

GameObject& PopupLayout::Card(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset) {
    GameObject& card = Centred(parent, name, size, offset);
    engine::Image& face = Picture(card, "panel", true);
    // Tints the same panel sprite that Panel uses, so a card stands apart from the panel it lies
    // on.
    face.SetColor(CardFace);
    face.RaycastTarget = false;
    return card;
}

engine::Slider& PopupLayout::ProgressBar(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                                         Vector2 fillSize) {
    GameObject& track = Centred(parent, name, size, offset);
    Picture(track, "progress_bar_bg", true).RaycastTarget = false;
    // The fill gets an area of its own, so the bar's full length is the width of fillSize and not
    // that of the track.
    GameObject& area = Centred(track, "FillArea", fillSize, {0, 2});
    GameObject& fill = area.CreateChild("Fill");
    Picture(fill, "progress_bar_fill", true).RaycastTarget = false;
    engine::Slider& bar = track.AddComponent<engine::Slider>();
    bar.FillRect = &fill;
    bar.TransitionMode = engine::Selectable::Transition::None;
    // The slider is used for display only: it cannot be dragged, and with no transition it does
    // not change its look for being disabled.
    bar.SetInteractable(false);
    bar.SetRange(0, 1);
    // Set without notifying, since this is the starting state and not a change of value.
    bar.SetValueWithoutNotify(0);
    bar.UpdateVisuals();
    return bar;
}

GameObject& PopupLayout::Panel(GameObject& root, Vector2 size, Vector2 offset) {
    GameObject& panel = Centred(root, "PnlPopup", size, offset);
    Picture(panel, "panel", true);
    return panel;
}

engine::Text& PopupLayout::Header(GameObject& panel, const std::string& title, const std::string& key) {
    GameObject& ribbon = Centred(panel, "Header", {760, 160}, {0, -20});
    // Moves the anchor from the panel's centre to its top edge, so the offset of -20 counts from
    // there: the ribbon, 160 high, reaches 60 above the edge and 100 below it.
    ribbon.GetTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    Picture(ribbon, "panel_header", true).RaycastTarget = false;
    return Caption(ribbon, "TxtTitle", {680, 116}, {0, 6}, title, 70, Color::White(), true, key);
}

// The cross sits slightly over the corner: on a panel 900 wide its centre is at 410, so with its
// width of 120 it ends at 470, 20 past the panel's edge at 450.
engine::Button& PopupLayout::CornerClose(GameObject& panel, Vector2 panelSize) {
    // The close cross is what the back key closes.
    return Corvend::UIBackKeyTarget::Mark(
        IconButton(panel, "BtnClose", "close", {120, 120}, {panelSize.x / 2 - 40, panelSize.y / 2 - 40}));
}

engine::Button& PopupLayout::WideButton(GameObject& parent, const std::string& name, std::string_view sprite,
                                        Vector2 size, Vector2 offset, const std::string& label,
                                        const std::string& key, std::string_view icon) {
    engine::Button& button = LabelledButton(parent, name, sprite, size, offset, label, key);
    GameObject& object = button.GetGameObject();
    engine::Text& text = *object.Find("Text")->GetComponent<engine::Text>();
    // A button 150 high gets a label of 58, one 120 high gets 44.
    const float fontSize = size.y >= 130 ? 58.f : 44.f;
    text.SetFontSize(fontSize);
    text.SetWordWrap(false);
    // LabelledButton has already fitted the label at size 52, so the best-fit range must be set
    // again; InsetLabel takes its size from this maximum and not from the font size.
    text.SetBestFit(true, fontSize * 0.5f, fontSize);
    if (icon.empty()) return button;
    const float side = size.y * 0.56f;
    // On a 600 x 150 button the side is 84 and the centre lies at -224, which leaves 34 units
    // between the icon and the button's left edge.
    Icon(object, "Icon", icon, {side, side}, {-size.x / 2 + side * 0.5f + 34, 4});
    // The label moves right of the icon.
    InsetLabel(button, side + 50, LabelMargin);
    return button;
}

void PopupLayout::Bind(engine::Button& button, std::function<void()> onClick) {
    // The button keeps the handler, so whatever it captures must live as long or be held weakly,
    // as OnClick does with its target.
    button.OnClick.Add(std::move(onClick));
}
