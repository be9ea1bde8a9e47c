/*
 * Builds the shared pieces of the closing screens from small steps: each helper places a child
 * object through PopupLayout, then gives it a picture, a label or a button. Caption and Icon are
 * the base the others reuse for the ribbon title, the stat cards, the halo and the button icons.
 * No state is kept between calls; the references returned point into the objects just built, so
 * the caller can go on to bind or restyle them.
 */
#include "screens/runend/RunEndLayout.h"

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

GameObject& RunEndLayout::Panel(GameObject& root, Vector2 size, Vector2 offset) {
    GameObject& panel = L::Centred(root, "PnlPopup", size, offset);
    L::Picture(panel, "panel", true);
    return panel;
}

engine::Text& RunEndLayout::Header(GameObject& panel, float panelHeight, const std::string& title,
                                   const std::string& key) {
    // The ribbon's centre sits 20 units below the panel's top edge: on a panel 1000 high it is at
    // y 480 and spans 400 to 560, so 60 units stand out above the panel.
    GameObject& ribbon = L::Centred(panel, "Header", {760, 160}, {0, panelHeight / 2 - 20});
    L::Picture(ribbon, "panel_header", true).RaycastTarget = false;
    return Caption(ribbon, "TxtTitle", {680, 116}, {0, 6}, title, 70, Color::White(), true, key);
}

engine::Text& RunEndLayout::Caption(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                                    const std::string& text, float fontSize, Color color, bool bold,
                                    const std::string& key) {
    GameObject& object = L::Centred(parent, name, size, offset);
    engine::Text& label = L::Label(object, text, fontSize, color, bold);
    // Longer translations shrink to fit, but not below half the asked size: a 70 title goes down
    // to 35.
    label.SetBestFit(true, fontSize * 0.5f, fontSize);
    // Text without a key gets no localization component and stays as the code sets it, which the
    // stat card's number relies on.
    if (!key.empty()) object.AddComponent<Corvend::LocalizedText>(key);
    return label;
}

engine::Image& RunEndLayout::Icon(GameObject& parent, const std::string& name, std::string_view sprite, Vector2 size,
                                  Vector2 offset) {
    GameObject& object = L::Centred(parent, name, size, offset);
    engine::Image& image = L::Picture(object, sprite);
    // Decoration only: with raycasts off, the picture does not take taps meant for what it lies
    // on.
    image.RaycastTarget = false;
    return image;
}

void RunEndLayout::Halo(GameObject& parent, Vector2 size, Vector2 offset) {
    engine::Image& glow = Icon(parent, "Glow", "mask_circle", size, offset);
    glow.SetColor(Glow);
}

engine::Text& RunEndLayout::StatCard(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                                     const std::string& label, const std::string& key) {
    GameObject& card = L::Centred(parent, name, size, offset);
    L::Picture(card, "panel", true).SetColor(CardFace);
    card.GetComponent<engine::Image>()->RaycastTarget = false;
    // On a card 200 high the label is centred at y 56 and spans 28 to 84, while the value spans
    // -62 to 18. The gap is half the height minus 90, so a card under 180 high makes the two boxes
    // overlap.
    Caption(card, "Label", {size.x - 30, 56}, {0, size.y / 2 - 44}, label, 38, L::SoftInk, true, key);
    return Caption(card, "Value", {size.x - 30, 80}, {0, -22}, "0", 62, L::Ink, true);
}

engine::Button& RunEndLayout::WideButton(GameObject& parent, const std::string& name, std::string_view sprite,
                                         Vector2 size, Vector2 offset, const std::string& label,
                                         const std::string& key, std::string_view icon) {
    engine::Button& button = L::LabelledButton(parent, name, sprite, size, offset, label, key);
    GameObject& object = button.GetGameObject();
    // The label is found by the child name "Text", so a rename in LabelledButton must be followed
    // here and in the icon branch below.
    engine::Text* text = object.Find("Text")->GetComponent<engine::Text>();
    text->SetFontSize(58);
    text->SetWordWrap(false);
    text->SetBestFit(true, 30, 58);
    if (!icon.empty()) {
        // For a 600 x 160 button the icon is 89.6 square and centred at x -221.2, which leaves 34
        // units between it and the button's left edge.
        const float side = size.y * 0.56f;
        Icon(object, "Icon", icon, {side, side}, {-size.x / 2 + side * 0.5f + 34, 4});
        // The label moves right of the icon.
        GameObject* textObject = object.Find("Text");
        // The same 600 wide button reserves 139.6 on the left and 20 on the right. Stretched
        // anchors make the size delta a reduction, so the label is 440.4 wide, and moving it by
        // 59.8 puts its edges at -160.4 and 280, 16 units clear of the icon.
        const float left = side + 50, right = 20;
        engine::Transform& t = textObject->GetTransform();
        t.SetAnchors({0, 0}, {1, 1});
        t.SetSizeDelta({-(left + right), 0});
        t.SetAnchoredPosition({(left - right) / 2, 0});
    }
    return button;
}

GameObject& RunEndLayout::InputBlocker(GameObject& parent) {
    GameObject& blocker = L::Stretched(parent, "PnlBlockInput");
    L::Fill(blocker, Color::Clear());
    // Starts inactive, so the screen takes taps until its owner switches the layer on.
    blocker.SetActive(false);
    return blocker;
}
