/*
 * Builds the object tree of a campaign button and the column that stacks such buttons. Build sizes
 * the slot, adds the round face and the time pill, then hands the parts FIAMMenuButton needs to
 * its fields. The campaign icon starts transparent over a default one, and the pill starts
 * inactive until a countdown turns it on.
 */
#include "services/fiam/FIAMMenuButtonBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "services/fiam/FIAMMenuButton.h"
#include "services/fiam/PnlFIAMHomescreenButtons.h"
#include "shell/popups/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using L = PopupLayout;

namespace {
constexpr Color Face = Color::FromRgba8(0xE0, 0x3C, 0x4A);
}

void FIAMMenuButtonBuilder::Build(GameObject& root) {
    root.SetName("BtnFIAMCampaign");
    root.GetTransform().SetSizeDelta({Side + 50, SlotHeight});
    engine::LayoutElement& slot = root.AddComponent<engine::LayoutElement>();
    // The column does not force its children to expand, so the slot states its own size: 130 + 50
    // = 180 wide and 190 high.
    slot.PreferredWidth = Side + 50;
    slot.PreferredHeight = SlotHeight;

    // Lifts the face by (190 - 130) / 2 = 30, which puts its top edge at 30 + 65 = 95, level with
    // the slot's top.
    GameObject& face = L::Centred(root, "BtnCampaign", {Side, Side}, {0, (SlotHeight - Side) / 2});
    L::Picture(face, "mask_circle").SetColor(Face);
    engine::Button& button = face.AddComponent<engine::Button>();
    button.TransitionMode = engine::Selectable::Transition::Scale;
    L::Icon(face, "ImgDefaultIcon", "campaign", {84, 84}, {0, 4});
    GameObject& icon = L::Centred(face, "ImgIcon", {Side - 20, Side - 20});
    engine::RawImage& raw = icon.AddComponent<engine::RawImage>();
    // Invisible until the download sets a texture and a white tint, so the default icon shows
    // through meanwhile.
    raw.SetColor({0, 0, 0, 0});
    // The icon covers much of the face; ignoring raycasts leaves taps to the button below it.
    raw.RaycastTarget = false;
    engine::Text& name = L::Caption(face, "TxtButtonName", {Side, 40}, {0, -Side / 2 + 10}, "OFFER", 28,
                                    Color::White(), true, "txtFiam_Offer");

    // The centre at -(190 - 52) / 2 = -69 puts the pill on the slot's bottom edge, 8 units below
    // the face.
    GameObject& pill = L::Centred(root, "PnlTime", {Side + 50, 52}, {0, -(SlotHeight - 52) / 2});
    L::Picture(pill, "toast", true).RaycastTarget = false;
    engine::Text& time = L::Caption(pill, "TxtTime", {Side + 30, 46}, {0, 1}, "00:00:00", 30, Color::White(), true);
    pill.SetActive(false);

    FIAMMenuButton& component = root.AddComponent<FIAMMenuButton>();
    component._btn = &button;
    component._imgIcon = &raw;
    component._txtButtonName = &name;
    component._txtTime = &time;
    component._pnlTime = &pill;
}

GameObject& FIAMMenuButtonBuilder::BuildPanel(GameObject& parent, float x, float top, float height) {
    // Converts the top edge to a centre: top 400 with height 600 gives y = 100.
    GameObject& panel = L::Centred(parent, "PnlFIAMHomescreenButtons", {Side + 50, height}, {x, top - height / 2});
    engine::VerticalLayoutGroup& column = panel.AddComponent<engine::VerticalLayoutGroup>();
    column.ChildAlignment = engine::TextAnchor::UpperCenter;
    column.Spacing = 10;
    column.ChildForceExpandWidth = false;
    column.ChildForceExpandHeight = false;
    PnlFIAMHomescreenButtons& buttons = panel.AddComponent<PnlFIAMHomescreenButtons>();
    buttons._buttonsContainer = &panel;
    return panel;
}
