/*
 * Assembles the popups' object trees in code. Each builder creates a root under the given parent,
 * fills it through the PopupLayout helpers and, where the popup component has fields for its
 * parts, stores them there for its Show and Hide to use. Reward rows and cells are templates
 * instead: UIShowRewards instantiates rows and UIRewardItemGroup cells, both by name, as items
 * need them. RegisterTemplates therefore has to run before the rewards popup first shows items.
 * AddAll runs the popup builders and puts the resulting components on the manager's list.
 */
#include "shell/popups/StandardPopups.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shell/popups/Darvost/Common/RotateSelf.h"
#include "shell/popups/ItemSprites.h"
#include "shell/popups/PopupLayout.h"
#include "shell/popups/UIGetInteractiveInput.h"
#include "shell/popups/UILoading.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIRewardItem.h"
#include "shell/popups/UIRewardItemGroup.h"
#include "shell/popups/UIShowRewards.h"
#include "shell/popups/UIToastMessage.h"
#include "shell/popups/UIUnlockNewFeature.h"
#include "shell/ui/CommonMessageScreen.h"
#include "shell/ui/UIManager.h"
#include "shell/input/UIBackKeyTarget.h"

namespace {

using engine::Vector2;
using L = PopupLayout;

// Three cells with the row's spacing of 40 take 3 * 220 + 2 * 40 = 740 of the row's 820 width.
// Raising UIShowRewards' limit of three per row to four would need 1000, so these sizes and that
// limit belong together.
constexpr Vector2 CellSize{220, 230};
constexpr Vector2 RowSize{820, 230};

// Template builder for one cell. The picture and the amount are stored in the component because
// UIRewardItem::SetData reaches them only through these two fields.
void BuildRewardCell(engine::GameObject& root) {
    root.SetName("UIRewardItem");
    root.GetTransform().SetSizeDelta(CellSize);
    UIRewardItem& cell = root.AddComponent<UIRewardItem>();
    engine::GameObject& icon = L::Centred(root, "ImgItem", {150, 150}, {0, 30});
    engine::Image& image = icon.AddComponent<engine::Image>();
    image.PreserveAspect = true;
    engine::GameObject& amount = L::Centred(root, "TxtAmount", {220, 64}, {0, -80});
    cell._imgItem = &image;
    // Placeholder text, replaced by the first SetData.
    cell._txtAmount = &L::Label(amount, "x0", 48, L::Ink, true);
}

// Template builder for one row, which starts without cells; UIRewardItemGroup::SetData adds them
// on demand.
void BuildRewardRow(engine::GameObject& root) {
    root.SetName("UIRewardItemGroup");
    root.GetTransform().SetSizeDelta(RowSize);
    engine::HorizontalLayoutGroup& layout = root.AddComponent<engine::HorizontalLayoutGroup>();
    layout.ChildAlignment = engine::TextAnchor::MiddleCenter;
    layout.Spacing = 40;
    // With no forced expansion the cells stay packed around the middle, so a row with a single
    // item shows it centred.
    layout.ChildForceExpandWidth = false;
    layout.ChildForceExpandHeight = false;
    UIRewardItemGroup& row = root.AddComponent<UIRewardItemGroup>();
    row._rewardItemTemplate = std::string(StandardPopups::RewardCellTemplate);
    // Cells go straight under the row's own object, the one that carries the layout group, so the
    // group arranges them.
    row._rewardItemParent = &root;
}

} // namespace

// The popup and the row store these same two constants as their template names, so a name
// registered here must stay equal to the one looked up.
void StandardPopups::RegisterTemplates(engine::Templates& templates) {
    templates.Register(std::string(RewardRowTemplate), BuildRewardRow);
    templates.Register(std::string(RewardCellTemplate), BuildRewardCell);
}

// Each builder creates its root under the parent as it is called, so the order of these lines sets
// both the creation order and the order in the manager's list.
void StandardPopups::AddAll(UIManager& manager, engine::GameObject& parent) {
    manager.uiGroups.emplace_back(&BuildMessageScreen(parent));
    manager.uiGroups.emplace_back(&BuildNotifyPopup(parent));
    manager.uiGroups.emplace_back(&BuildShowRewards(parent));
    manager.uiGroups.emplace_back(&BuildUnlockNewFeature(parent));
    manager.uiGroups.emplace_back(&BuildToast(parent));
    manager.uiGroups.emplace_back(&BuildLoading(parent));
    manager.uiGroups.emplace_back(&BuildInteractiveInput(parent));
}

// Builds the title, the description and four buttons. Both texts start empty, while the button
// labels start as OK, No and Yes.
CommonMessageScreen& StandardPopups::BuildMessageScreen(engine::GameObject& parent) {
    engine::GameObject& root = L::ModalRoot(parent, "CommonMessageScreen");
    engine::GameObject& panel = L::Centred(root, "PnlPopup", {880, 660});
    L::Picture(panel, "panel", true);
    CommonMessageScreen& screen = L::Closed<CommonMessageScreen>(root);

    engine::GameObject& title = L::Centred(panel, "TxtTitle", {700, 100}, {0, 235});
    screen.txtTitle = &L::Label(title, "", 60, L::Ink, true);
    engine::GameObject& description = L::Centred(panel, "TxtDescription", {760, 280}, {0, 40});
    screen.txtDescription = &L::Label(description, "", 44, L::SoftInk);

    // The single button spans x from -200 to 200. The pair spans -360 to -20 and 20 to 360,
    // leaving a gap of 40 between them. The single button overlaps both, so the layout has room
    // for either it or the pair, not for all three.
    engine::Button& confirm = L::LabelledButton(panel, "BtnConfirm", "button_green", {400, 140}, {0, -220}, "OK");
    engine::Button& negative = L::LabelledButton(panel, "BtnNegative", "button_red", {340, 140}, {-190, -220}, "No");
    engine::Button& positive = L::LabelledButton(panel, "BtnPositive", "button_green", {340, 140}, {190, -220}, "Yes");
    engine::Button& close = L::IconButton(panel, "BtnClose", "close", {110, 110}, {395, 285});
    screen.btnConfirm = &confirm;
    screen.btnNegative = &negative;
    screen.btnPositive = &positive;
    // These lookups need a label child named "Text" under each button. The three calls above pass
    // no label name, unlike the popups that ask for "txtOk", so giving them one means changing the
    // lookups too.
    screen.btnConfirmText = confirm.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    screen.btnNegativeText = negative.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    screen.btnPositiveText = positive.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    L::OnClick(confirm, screen, &CommonMessageScreen::OnConfirmButtonPressed);
    L::OnClick(negative, screen, &CommonMessageScreen::OnNegativeButtonPressed);
    L::OnClick(positive, screen, &CommonMessageScreen::OnPositiveButtonPressed);
    // Mark returns the button, so it can be wired in the same expression. The close button is the
    // one marked as back key target here.
    L::OnClick(Corvend::UIBackKeyTarget::Mark(close), screen, &CommonMessageScreen::OnCloseButtonPressed);
    return screen;
}

UINotifyPopup& StandardPopups::BuildNotifyPopup(engine::GameObject& parent) {
    engine::GameObject& root = L::ModalRoot(parent, "UINotifyPopup");
    engine::GameObject& panel = L::Centred(root, "PnlPopup", {860, 580});
    L::Picture(panel, "panel", true);
    UINotifyPopup& popup = L::Closed<UINotifyPopup>(root);
    engine::GameObject& info = L::Centred(panel, "TxtInfo", {740, 300}, {0, 70});
    popup.pnlPopup = &panel;
    popup.txtInfo = &L::Label(info, "", 50, L::Ink);
    engine::Button& ok =
        Corvend::UIBackKeyTarget::Mark(L::LabelledButton(panel, "BtnOk", "button_green", {400, 140}, {0, -180}, "OK", "txtOk"));
    // Calling through &UIGroup::Hide is still a virtual call, so a click runs UINotifyPopup::Hide
    // with its closing animation. The cast makes the object's type match the class of the member
    // pointer.
    L::OnClick(ok, static_cast<UIGroup&>(popup), &UIGroup::Hide);
    return popup;
}

// Builds the panel with an empty column for the rows and a button below it. The column gets its
// rows only when UIShowRewards::Show asks RowAt for them.
UIShowRewards& StandardPopups::BuildShowRewards(engine::GameObject& parent) {
    engine::GameObject& root = L::ModalRoot(parent, "UIShowRewards");
    engine::GameObject& panel = L::Centred(root, "PnlPopup", {920, 1040});
    L::Picture(panel, "panel", true);
    UIShowRewards& popup = L::Closed<UIShowRewards>(root);
    engine::GameObject& rows = L::Centred(panel, "Rows", {820, 740}, {0, 70});
    engine::VerticalLayoutGroup& layout = rows.AddComponent<engine::VerticalLayoutGroup>();
    layout.ChildAlignment = engine::TextAnchor::MiddleCenter;
    // Three rows of 230 with two gaps of 20 take 730 of the column's 740 height, which is nine
    // items at three per row.
    layout.Spacing = 20;
    layout.ChildForceExpandWidth = false;
    layout.ChildForceExpandHeight = false;
    popup.pnlPopup = &panel;
    popup._rewardItemGroupTemplate = std::string(RewardRowTemplate);
    popup._rewardItemGroupParent = &rows;
    popup._itemSprites = ItemSprites::Shared();
    engine::Button& ok =
        Corvend::UIBackKeyTarget::Mark(L::LabelledButton(panel, "BtnOk", "button_green", {400, 140}, {0, -400}, "OK", "txtOk"));
    // As in the notice, the virtual call ends in the popup's own Hide, here UIShowRewards::Hide.
    L::OnClick(ok, static_cast<UIGroup&>(popup), &UIGroup::Hide);
    return popup;
}

// Builds the title, a picture that keeps its proportions and one button. The button is handed to
// the popup through _btnClose, and no click handler is attached in this builder.
UIUnlockNewFeature& StandardPopups::BuildUnlockNewFeature(engine::GameObject& parent) {
    engine::GameObject& root = L::ModalRoot(parent, "UIUnlockNewFeature");
    engine::GameObject& panel = L::Centred(root, "PnlPopup", {860, 820});
    L::Picture(panel, "panel", true);
    engine::GameObject& title = L::Centred(panel, "TxtTitle", {740, 120}, {0, 300});
    engine::GameObject& icon = L::Centred(panel, "ImgIcon", {300, 300}, {0, 40});
    engine::Image& iconImage = icon.AddComponent<engine::Image>();
    iconImage.PreserveAspect = true;
    engine::Button& close =
        Corvend::UIBackKeyTarget::Mark(L::LabelledButton(panel, "BtnClose", "button_green", {400, 140}, {0, -280}, "OK", "txtOk"));
    UIUnlockNewFeature& popup = L::Closed<UIUnlockNewFeature>(root);
    popup._txtTitle = &L::Label(title, "", 60, L::Ink, true);
    popup._imgIcon = &iconImage;
    popup._btnClose = &close;
    return popup;
}

// The canvas group sits on the root, so fading it fades the panel and its text together.
UIToastMessage& StandardPopups::BuildToast(engine::GameObject& parent) {
    engine::GameObject& root = L::Stretched(parent, "UIToastMessage");
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    // A toast never keeps a tap from what lies under it.
    group.BlocksRaycasts = false;
    group.Interactable = false;
    UIToastMessage& toast = L::Closed<UIToastMessage>(root);
    // Low on the screen, clear of the popups' buttons.
    engine::GameObject& start = L::Centred(root, "StartPos", {0, 0}, {0, -860});
    // The markers have no size because UIToastMessage::Show reads only their positions. The panel
    // slides up by 160, from -860 to -700, and is built at the end marker's height, where it also
    // comes to rest.
    engine::GameObject& end = L::Centred(root, "EndPos", {0, 0}, {0, -700});
    engine::GameObject& panel = L::Centred(root, "PnlMessage", {900, 150}, {0, -700});
    L::Picture(panel, "toast", true);
    engine::GameObject& message = L::Centred(panel, "TxtMessage", {840, 130});
    toast._txtMessage = &L::Label(message, "", 44, engine::Color::White());
    toast._canvasGroup = &group;
    toast._pnlMessage = &panel;
    toast._startPos = &start;
    toast._endPos = &end;
    return toast;
}

// Builds a half-transparent black layer with a turning spinner in the middle. The component needs
// no references to either, as UILoading only opens, closes and times the whole object.
UILoading& StandardPopups::BuildLoading(engine::GameObject& parent) {
    engine::GameObject& root = L::Stretched(parent, "UILoading");
    L::Fill(root, {0, 0, 0, 0.5f});
    UILoading& loading = L::Closed<UILoading>(root);
    engine::GameObject& spinner = L::Centred(root, "Spinner", {180, 180});
    L::Picture(spinner, "loading_spinner");
    spinner.AddComponent<Darvost::Common::RotateSelf>().speed = 270;
    return loading;
}

UIGetInteractiveInput& StandardPopups::BuildInteractiveInput(engine::GameObject& parent) {
    engine::GameObject& root = L::Stretched(parent, "UIGetInteractiveInput");
    // The fill is fully transparent, so the catcher covers its parent unseen. The press itself is
    // read from Input in UIGetInteractiveInput::Update, not from a click handler on this fill.
    L::Fill(root, engine::Color::Clear());
    return L::Closed<UIGetInteractiveInput>(root);
}
