/*
 * Assembles the popup view's object tree and fills the references FIAMPopupUI works through. Build
 * puts the canvas, a hidden canvas group and the view on the root, then adds the modal and
 * image-only layouts beneath. Because the group sits on the root, one alpha and one pair of input
 * switches govern both layouts.
 */
#include "services/fiam/FIAMPopupBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "services/fiam/FIAMPopup.h"
#include "services/fiam/FIAMPopupUI.h"
#include "shell/popups/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using L = PopupLayout;

namespace {

constexpr engine::Vector2 ModalSize{900, 760};
constexpr engine::Vector2 PictureSize{920, 1380};

void BuildModal(GameObject& root, FIAMPopupUI& view) {
    GameObject& modal = L::ModalRoot(root, "ModalPopup");
    GameObject& panel = L::Panel(modal, ModalSize);
    // The panel is 760 high, so its top is at 380; a 150-high header centred at 305 reaches 305 +
    // 75 = 380 and sits flush with it.
    GameObject& header = L::Centred(panel, "Header", {900, 150}, {0, 305});
    L::Picture(header, "panel_header", true).RaycastTarget = false;
    view._modalPopupHeader = &header;
    view._modalPopupTitle = &L::Caption(panel, "TxtTitle", {700, 110}, {0, 190}, "", 60, L::Ink, true);
    view._modalPopupBodyText = &L::TextBox(panel, "TxtBody", {780, 320}, {0, -10}, "", 40, L::SoftInk, false);
    engine::Button& ok = L::LabelledButton(panel, "BtnModalOk", "button", {560, 140}, {0, -270}, "");
    // The view gets the image, not the button: Show later looks up the Button on the image's own
    // object, so both components must stay together.
    view._modalPopupOkButtonImage = ok.GetGameObject().GetComponent<engine::Image>();
    // Found by the child's name; if that name changes, the label reference stays empty and the OK
    // text is not set.
    if (GameObject* label = ok.GetGameObject().Find("Text")) view._modalPopupOkButtonText = label->GetComponent<engine::Text>();
    engine::Button& close = L::CornerClose(panel, ModalSize);
    close.GetGameObject().SetName("BtnModalClose");
    view._modalPopupCloseButtonImage = close.GetGameObject().GetComponent<engine::Image>();
    view._modalPopup = &modal;
}

void BuildImageOnly(GameObject& root, FIAMPopupUI& view) {
    GameObject& layout = L::ModalRoot(root, "ImageOnlyPopup");
    GameObject& area = L::Centred(layout, "PnlPicture", PictureSize, {0, 20});
    GameObject& picture = L::Stretched(area, "ImgPicture");
    engine::RawImage& raw = picture.AddComponent<engine::RawImage>();
    // Transparent until ApplyImage sets a picture, so no blank white rectangle shows during
    // loading.
    raw.SetColor({0, 0, 0, 0});
    raw.RaycastTarget = false;
    engine::RatioFitter& fitter = picture.AddComponent<engine::RatioFitter>();
    // Keeps the picture whole inside the 920 by 1380 area; ApplyImage supplies the ratio once the
    // size is known.
    fitter.Mode = engine::RatioFitter::RatioMode::FitInParent;
    view._imageOnlyPopupRawImage = &raw;

    // The whole picture is the OK area; it is brought above the picture once one shows.
    GameObject& okArea = L::Stretched(area, "BtnImageOnlyOk");
    // An invisible graphic is still needed as the raycast target, or the OK area would receive no
    // presses.
    L::Fill(okArea, Color::Clear()).RaycastTarget = true;
    view._imageOnlyPopupOkButton = &okArea.AddComponent<engine::Button>();

    engine::Button& close = L::IconButton(area, "BtnImageOnlyClose", "close", {130, 130},
                                          {PictureSize.x / 2 - 40, PictureSize.y / 2 - 40});
    view._imageOnlyPopupCloseButton = &close;
    view._imageOnlyPopup = &layout;
}

} // namespace

void FIAMPopupBuilder::Build(GameObject& root) {
    root.AddComponent<engine::Canvas>().SetSortOrder(FIAMPopup::SortOrder);
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    // Starts hidden and deaf to input; the view's FadeIn raises all three settings.
    group.Alpha = 0;
    group.Interactable = false;
    group.BlocksRaycasts = false;
    FIAMPopupUI& view = root.AddComponent<FIAMPopupUI>();
    view._modalPopupCanvasGroup = &group;
    // Show indexes this array by the numeric value of PopupColor, so the order of the entries
    // decides which colour a popup gets.
    view._colors = {Color::FromRgba8(0x26, 0x30, 0x4A), Color::FromRgba8(0xE0, 0x3C, 0x4A),
                    Color::FromRgba8(0x6B, 0x4E, 0xC8), Color::FromRgba8(0xC8, 0x3C, 0x9A),
                    Color::FromRgba8(0x2F, 0x7D, 0xE1), Color::FromRgba8(0x2E, 0xA8, 0x5A),
                    Color::FromRgba8(0xF5, 0xB7, 0x31), Color::FromRgba8(0xF2, 0x80, 0x2C)};
    BuildModal(root, view);
    BuildImageOnly(root, view);
}
