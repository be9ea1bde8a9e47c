/*
 * Assembles the event popups, their reward rows and the home screen's event buttons out of
 * PopupLayout pieces, and gives each component the widgets it fills later. Frame makes a popup's
 * root and body, and small helpers add the shared parts: loading panel, time pill, pictures and
 * call-to-action. AddAll registers the row templates and popup types, builds the three popups and
 * lists them with the manager. Popups and the home panel refer to their rows and buttons by
 * template name, so each name stored in them must be one that RegisterTemplates registers.
 */
#include "liveops/ui/EventPopupsBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "liveops/DUITemplateId.h"
#include "liveops/ui/DUIBadge.h"
#include "liveops/ui/DUICtaBtn.h"
#include "liveops/ui/DUIImage.h"
#include "liveops/ui/DUIOffersPopup.h"
#include "liveops/ui/DUIOneCtaTemplate.h"
#include "liveops/ui/DUIPnlLoading.h"
#include "liveops/ui/DUIProgressionEvent.h"
#include "liveops/ui/DUIProgressionEventReward.h"
#include "liveops/ui/DUIRewardItem.h"
#include "liveops/ui/DUIText.h"
#include "liveops/ui/InGameEventMenuButton.h"
#include "liveops/ui/PnlHomeButtons.h"
#include "shell/popups/Darvost/Common/RotateSelf.h"
#include "shell/popups/ItemSprites.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UIIapPriceTexts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

namespace {

constexpr Color Cream = Color::FromRgba8(0xFF, 0xF4, 0xD6);
constexpr Color Red = Color::FromRgba8(0xE0, 0x30, 0x3F);

// A designed text the message may replace: the player's language at build time, not bound to a key.
engine::Text& RemoteText(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                         const std::string& key, const std::string& english, float fontSize, Color color,
                         bool bold = false) {
    engine::Text& text = L::Caption(parent, name, size, offset, ShopTexts::Get(key, english), fontSize, color, bold);
    // Lets taps pass through the text to what lies behind it, such as the button under a price.
    text.RaycastTarget = false;
    return text;
}

// Adds a DUIText to a remote text, for places where the popup fills a widget from message data
// rather than setting a bare text.
DUIText& RemoteTextWidget(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                          const std::string& key, const std::string& english, float fontSize, Color color,
                          bool bold = false) {
    engine::Text& text = RemoteText(parent, name, size, offset, key, english, fontSize, color, bold);
    DUIText& widget = text.GetGameObject().AddComponent<DUIText>();
    // Set by hand so that Text() works straight away; the builders below use its result unchecked.
    widget._txt = &text;
    return widget;
}

// A picture slot that starts with the designed banner and takes no taps. The DUIImage on the same
// object is what the popup keeps.
DUIImage& Picture(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset) {
    GameObject& object = L::Centred(parent, name, size, offset);
    engine::Image& image = L::Picture(object, "event_banner");
    image.RaycastTarget = false;
    DUIImage& widget = object.AddComponent<DUIImage>();
    widget._img = &image;
    return widget;
}

// The time left, on a dark pill.
void TimePanel(DynamicUIGroupLimitedTime& popup, GameObject& parent, Vector2 offset) {
    GameObject& pill = L::Centred(parent, "PnlTimeRemaining", {560, 76}, offset);
    L::Picture(pill, "toast", true).RaycastTarget = false;
    DUIText& time = RemoteTextWidget(pill, "TxtTimeRemaining", {520, 64}, {0, 0}, "txtEventEndsIn", "Ends In: {0}", 40,
                                     Color::White(), true);
    // Replaces the raw pattern, whose {0} would otherwise show, with a formatted zero time until
    // the countdown writes the real one.
    time.Text()->SetText(DynamicUIGroupLimitedTime::EndsInText(TimeSpan::FromSeconds(0)));
    // The popup gets the pill and the text separately: it hides the whole pill when there is no
    // time to show, and rewrites only the text.
    popup._pnlTimeRemaining = &pill;
    popup._txtTimeRemaining = &time;
}

// Spinner while the pictures come, and a way out after the delay.
void LoadingPanel(DynamicUIGroup& popup, GameObject& root) {
    // Goes on the popup's root, beside the body. Show hides the body during loading, and a loading
    // panel inside it would vanish too.
    GameObject& panel = L::Stretched(root, "PnlLoading");
    GameObject& spinner = L::Centred(panel, "Spinner", {180, 180});
    L::Picture(spinner, "loading_spinner").RaycastTarget = false;
    spinner.AddComponent<Darvost::Common::RotateSelf>().speed = 270;
    L::TextBox(panel, "TxtLoading", {700, 80}, {0, -160}, "Loading...", 44, Color::White(), true, "txtEventLoading");
    engine::Button& close = L::IconButton(panel, "BtnClose", "close", {120, 120}, {0, -330});
    DUIPnlLoading& loading = panel.AddComponent<DUIPnlLoading>();
    loading._btnClose = &close;
    // The close button starts hidden on its own, apart from the panel, so showing the panel brings
    // up the spinner without it.
    close.GetGameObject().SetActive(false);
    panel.SetActive(false);
    popup._pnlLoading = &loading;
}

// Wraps the layout's corner button in a DUIBtn, the type that the offer and one-button popups hold
// as their close button.
DUIBtn& CornerClose(GameObject& panel, Vector2 panelSize) {
    engine::Button& button = L::CornerClose(panel, panelSize);
    DUIBtn& widget = button.GetGameObject().AddComponent<DUIBtn>();
    widget._button = &button;
    return widget;
}

// The call-to-action: its label, the store's price (full price struck above a
// discount) and the ad mark.
DUICtaBtn& CtaButton(GameObject& parent, Vector2 size, Vector2 offset) {
    engine::Button& button = L::WideButton(parent, "BtnCta", "button_green", size, offset, "OK");
    GameObject& object = button.GetGameObject();
    DUICtaBtn& cta = object.AddComponent<DUICtaBtn>();
    cta._button = &button;
    // Relies on WideButton naming its label child "Text". The result of Find is used unchecked, so
    // a renamed child would break building here.
    cta._btnText = object.Find("Text")->GetComponent<engine::Text>();

    // Price texts share one parent so that they switch on and off together. They start hidden,
    // leaving the plain label.
    GameObject& prices = L::Stretched(object, "PriceTexts");
    UIIapPriceTexts& price = prices.AddComponent<UIIapPriceTexts>();
    // The box follows the button's size: a 560 by 150 button gives a price box of 480 by 110.
    price.txtPrice = &RemoteText(prices, "TxtPrice", {size.x - 80, size.y - 40}, {0, -6}, "", "", 58, Color::White(), true);
    // Centred just under the button's top edge. For a height of 150 the centre is at 69, so the
    // pill spans 47 to 91 and rises 16 above the edge at 75.
    GameObject& full = L::Centred(prices, "PnlFullPrice", {200, 44}, {0, size.y / 2 - 6});
    L::Picture(full, "toast", true).RaycastTarget = false;
    price.txtFullPrice = &RemoteText(full, "TxtFullPrice", {180, 40}, {0, 0}, "", "", 30, Color::White());
    L::Fill(L::Centred(full, "Strike", {150, 5}), Red).RaycastTarget = false;
    price.pnlFullPrice = &full;
    prices.SetActive(false);
    cta._iapPriceTexts = &price;

    // A square half the button's height, near its left end. For 560 by 150 it is 75 wide with its
    // centre at -220, which leaves 22.5 free to the edge at -280.
    GameObject& ads = L::Centred(object, "PnlAds", {size.y * 0.5f, size.y * 0.5f}, {-size.x / 2 + size.y * 0.4f, 4});
    L::Picture(ads, "play").RaycastTarget = false;
    ads.SetActive(false);
    cta._pnlAds = &ads;
    return cta;
}

// Builds the row that the progression popup lists. Its 380 by 84 size equals the cell size of that
// popup's grid, so change both together.
void BuildProgressionReward(GameObject& root) {
    root.SetName("DUIProgressionEventReward");
    root.GetTransform().SetSizeDelta({380, 84});
    DUIProgressionEventReward& row = root.AddComponent<DUIProgressionEventReward>();
    // The amount spans -180 to -60 and the name -50 to 190, which leaves a gap of 10 between them.
    row._txtValue = &L::Caption(root, "TxtValue", {120, 64}, {-120, 4}, "+0", 44, L::Accent, true);
    row._txtItemName = &L::Caption(root, "TxtItemName", {240, 64}, {70, 4}, "", 36, L::Ink, false);
    // Lies on the row's bottom edge, spanning -42 to -38 in a row that ends at -42, so it
    // separates this row from the next.
    GameObject& line = L::Centred(root, "ImgEndLine", {340, 4}, {0, -40});
    L::Fill(line, L::SoftInk).RaycastTarget = false;
    row._imgEndLine = &line;
}

// Builds the reward card with an icon: from top to bottom the icon, the amount and the name. The
// boxes nearly touch, with the icon ending at -18 and the amount starting at -17, so enlarging one
// means moving the others.
void BuildRewardItem(GameObject& root) {
    root.SetName("DUIRewardItem");
    root.GetTransform().SetSizeDelta({170, 200});
    DUIRewardItem& item = root.AddComponent<DUIRewardItem>();
    GameObject& card = L::Card(root, "Card", {160, 190}, {0, 0});
    item._imgItemIcon = &L::Icon(card, "ImgItemIcon", "gem", {96, 96}, {0, 30});
    item._imgItemIcon->PreserveAspect = true;
    // The placeholder has the same "x" form that DUIRewardItem::SetData writes.
    item._txtValue = &L::Caption(card, "TxtValue", {150, 50}, {0, -42}, "x0", 40, L::Ink, true);
    item._txtItemName = &L::Caption(card, "TxtItemName", {150, 36}, {0, -76}, "", 26, L::SoftInk, false);
}

// The offer's rewards name their amounts only: the popup gives them no icons.
void BuildOfferRewardItem(GameObject& root) {
    root.SetName("DUIOfferRewardItem");
    root.GetTransform().SetSizeDelta({190, 130});
    // The same component as the card with an icon. Its _imgItemIcon stays unset, which SetData
    // allows because it checks each widget before using it.
    DUIRewardItem& item = root.AddComponent<DUIRewardItem>();
    GameObject& card = L::Card(root, "Card", {180, 120}, {0, 0});
    item._txtValue = &L::Caption(card, "TxtValue", {170, 60}, {0, 18}, "x0", 48, L::Accent, true);
    item._txtItemName = &L::Caption(card, "TxtItemName", {170, 40}, {0, -32}, "", 30, L::Ink, false);
}

void BuildMenuButton(GameObject& root) {
    root.SetName("InGameEventMenuButton");
    root.GetTransform().SetSizeDelta({180, 196});
    InGameEventMenuButton& button = root.AddComponent<InGameEventMenuButton>();
    GameObject& face = L::Centred(root, "Face", {128, 128}, {0, 36});
    L::Picture(face, "mask_circle").SetColor(Color::FromRgba8(0x8B, 0x6E, 0xE8));
    // The tap target is the round face alone, so the name ribbon and the time below it are not
    // part of the button.
    engine::Button& tap = face.AddComponent<engine::Button>();
    tap.TransitionMode = engine::Selectable::Transition::Scale;
    engine::Image& icon = L::Icon(face, "ImgIcon", "event_icon", {88, 88}, {0, 4});
    icon.PreserveAspect = true;
    // Overlaps the face by 20: the ribbon's top is at -8 and the face ends at -28.
    GameObject& ribbon = L::Centred(root, "PnlName", {176, 44}, {0, -30});
    L::Picture(ribbon, "toast", true).RaycastTarget = false;
    engine::Text& name = L::Caption(ribbon, "TxtButtonName", {164, 40}, {0, 0}, "", 28, Color::White(), true);
    name.RaycastTarget = false;
    GameObject& time = L::Centred(root, "PnlTime", {150, 40}, {0, -70});
    L::Picture(time, "event_badge", true).SetColor(L::Gold);
    engine::Text& countdown = L::Caption(time, "TxtTime", {140, 36}, {0, 0}, "00:00:00", 28, L::Ink, true);
    countdown.RaycastTarget = false;
    // Hidden until a countdown starts; an event without a time limit keeps it so.
    time.SetActive(false);
    // Must be set here: the button sits on the Face child, and Awake's fallback looks only on the
    // component's own object.
    button._btn = &tap;
    button._imgIcon = &icon;
    button._txtButtonName = &name;
    button._txtTime = &countdown;
    button._pnlTime = &time;
}

// The rewards side by side, centred.
GameObject& RewardRow(GameObject& panel, Vector2 offset) {
    // Four cards fit across the 820: 728 for the 170 wide ones and 808 for the 190 wide offer
    // cards, each with three gaps of 16. A fifth would overflow.
    GameObject& rewards = L::Centred(panel, "RewardContainer", {820, 210}, offset);
    engine::HorizontalLayoutGroup& row = rewards.AddComponent<engine::HorizontalLayoutGroup>();
    row.ChildAlignment = engine::TextAnchor::MiddleCenter;
    row.Spacing = 16;
    // Without forced expansion the cards stay together in the middle instead of spreading over the
    // whole row.
    row.ChildForceExpandWidth = false;
    row.ChildForceExpandHeight = false;
    return rewards;
}

// The modal root, the closed popup of type T on it and its body panel.
template <class T>
std::pair<T*, GameObject*> Frame(GameObject& parent, const std::string& name, Vector2 size) {
    GameObject& root = L::ModalRoot(parent, name);
    T& popup = L::Closed<T>(root);
    GameObject& panel = L::Panel(root, size);
    // T must have this member, as popups derived from DynamicUIGroupLimitedTime do. The popup
    // toggles this panel, while the root also carries the loading panel.
    popup._pnlPopup = &panel;
    return {&popup, &panel};
}

} // namespace

// Ties each template name to the function that builds its object. Both AddAll and BuildHomeButtons
// call this, so it can run more than once on the same runtime.
void EventPopupsBuilder::RegisterTemplates(engine::Templates& templates) {
    templates.Register(std::string(ProgressionRewardTemplate), BuildProgressionReward);
    templates.Register(std::string(RewardItemTemplate), BuildRewardItem);
    templates.Register(std::string(OfferRewardItemTemplate), BuildOfferRewardItem);
    templates.Register(std::string(MenuButtonTemplate), BuildMenuButton);
}

EventPopupsBuilder::Parts EventPopupsBuilder::AddAll(UIManager& manager, GameObject& popups) {
    // Comes first so that the names the popups store are known before any popup can ask for a row.
    RegisterTemplates(popups.GetRuntime().Templates());
    // Links each message template id to the popup class that shows it. A new popup needs an entry
    // here as well as a builder and a place in the manager's list.
    DynamicUIGroup::RegisterPopup(InGameEvents::DUITemplateId::ProgressionEvent, typeid(DUIProgressionEvent));
    DynamicUIGroup::RegisterPopup(InGameEvents::DUITemplateId::OffersPopup, typeid(DUIOffersPopup));
    DynamicUIGroup::RegisterPopup(InGameEvents::DUITemplateId::OneCtaTemplate, typeid(DUIOneCtaTemplate));
    // The result holds plain pointers to components living under popups, so it must not be used
    // after those objects are destroyed.
    Parts parts;
    parts.Progression = &BuildProgressionEvent(popups);
    parts.Offers = &BuildOffersPopup(popups);
    parts.OneCta = &BuildOneCtaTemplate(popups);
    manager.uiGroups.emplace_back(parts.Progression);
    manager.uiGroups.emplace_back(parts.Offers);
    manager.uiGroups.emplace_back(parts.OneCta);
    return parts;
}

DUIProgressionEvent& EventPopupsBuilder::BuildProgressionEvent(GameObject& parent) {
    constexpr Vector2 Size{940, 1300};
    auto [popup, panel] = Frame<DUIProgressionEvent>(parent, "DUIProgressionEvent", Size);
    // The loading panel needs the popup's root, which is the body's parent; the passed parent is
    // only a fallback.
    LoadingPanel(*popup, panel->Parent() != nullptr ? *panel->Parent() : parent);
    GameObject& ribbon = L::Centred(*panel, "Header", {760, 160}, {0, -20});
    // Anchored to the middle of the top edge, so the -20 counts from that edge. The ribbon, 160
    // high, then rises 60 above the panel.
    ribbon.GetTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    L::Picture(ribbon, "panel_header", true).RaycastTarget = false;
    popup->_txtTitle = &RemoteText(ribbon, "TxtTitle", {680, 116}, {0, 6}, "txtEventProgressTitle", "EVENT", 64,
                                   Color::White(), true);
    // This popup keeps a plain engine button, unlike the other two, which take the DUIBtn from the
    // local CornerClose.
    engine::Button& close = L::CornerClose(*panel, Size);
    popup->_btnClose = &close;

    popup->_imgPopupBackground = &Picture(*panel, "ImgPopupBg", {820, 300}, {0, 390});

    // Spans 125 to 235, between the picture's lower edge at 240 and the progress bar's top at 88.
    GameObject& subTitle = L::Centred(*panel, "PnlSubTitle", {820, 110}, {0, 180});
    popup->_txtSubTitle = &RemoteText(subTitle, "TxtSubTitle", {800, 100}, {0, 0}, "txtEventProgressSubTitle",
                                      "Reach the goal to win the rewards", 42, L::SoftInk);
    popup->_txtSubTitle->SetWordWrap(true);
    popup->_pnlSubTitle = &subTitle;
    // Takes exactly the place of the sub-title, so only one of the two should be active at a time;
    // this one starts hidden.
    GameObject& congrats = L::Centred(*panel, "PnlCongrats", {820, 110}, {0, 180});
    L::Picture(congrats, "event_badge", true).SetColor(L::Gold);
    L::TextBox(congrats, "TxtCongrats", {780, 90}, {0, 0}, "Goal reached!", 50, L::Ink, true, "txtEventGoalReached");
    congrats.SetActive(false);
    popup->_pnlCongrats = &congrats;

    GameObject& bar = L::Centred(*panel, "SliderProgress", {760, 56}, {0, 60});
    L::Picture(bar, "progress_bar_bg", true).RaycastTarget = false;
    GameObject& fillArea = L::Stretched(bar, "FillArea");
    GameObject& fill = L::Stretched(fillArea, "Fill");
    L::Picture(fill, "progress_bar_fill", true).RaycastTarget = false;
    engine::Slider& slider = bar.AddComponent<engine::Slider>();
    slider.FillRect = &fill;
    // The bar only displays progress: it cannot be dragged, and its starting value is set without
    // raising a change event.
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0);
    popup->_sliderProgress = &slider;
    popup->_txtProgress = &L::Caption(bar, "TxtProgress", {300, 50}, {0, 0}, "0/0", 38, Color::White(), true);

    GameObject& rewards = L::Centred(*panel, "RewardContainer", {800, 380}, {0, -170});
    engine::GridLayoutGroup& grid = rewards.AddComponent<engine::GridLayoutGroup>();
    // Two columns take 780 of the container's 800, and four rows take 354 of its 380. A fifth row
    // would need 444.
    grid.CellSize = {380, 84};
    grid.Spacing = {20, 6};
    // Fills a column from top to bottom before starting the next one, which is why a row can be
    // the last of its column.
    grid.StartAxis = engine::GridAxis::Vertical;
    grid.Constraint = engine::GridConstraint::FixedColumnCount;
    // Starts with a single column. The popup receives the grid itself along with the container, so
    // the layout remains adjustable after building.
    grid.ConstraintCount = 1;
    grid.ChildAlignment = engine::TextAnchor::UpperCenter;
    popup->_rewardContainer = &rewards;
    popup->_rewardContainerLayoutGroup = &grid;
    // Only the name is stored; rows are made from it when the popup is filled.
    popup->_rewardPrefab = std::string(ProgressionRewardTemplate);

    TimePanel(*popup, *panel, {0, -405});
    popup->_btnGo = &L::WideButton(*panel, "BtnGo", "button_green", {520, 140}, {0, -530}, "GO", "txtEventGo");
    // Shares its place and size with the GO button, so the two must not be active together. The
    // popup starts with GO.
    popup->_btnClaim = &L::WideButton(*panel, "BtnClaim", "button_green", {520, 140}, {0, -530}, "CLAIM", "txtEventClaim");
    popup->_btnClaim->GetGameObject().SetActive(false);
    return *popup;
}

DUIOffersPopup& EventPopupsBuilder::BuildOffersPopup(GameObject& parent) {
    constexpr Vector2 Size{940, 1180};
    auto [popup, panel] = Frame<DUIOffersPopup>(parent, "DUIOffersPopup", Size);
    LoadingPanel(*popup, *panel->Parent());
    // The same header ribbon as the progression popup's, but its title is fixed to a text key and
    // is not handed to the popup.
    GameObject& ribbon = L::Centred(*panel, "Header", {760, 160}, {0, -20});
    ribbon.GetTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    L::Picture(ribbon, "panel_header", true).RaycastTarget = false;
    L::Caption(ribbon, "TxtTitle", {680, 116}, {0, 6}, "SPECIAL OFFER", 64, Color::White(), true, "txtEventOfferTitle");
    popup->_btnClose = &CornerClose(*panel, Size);
    popup->_imgPopupBackground = &Picture(*panel, "ImgPopup", {820, 420}, {0, 280});
    // Spans -18 to 58, in the gap between the picture's lower edge at 70 and the reward row's top
    // at -85.
    TimePanel(*popup, *panel, {0, 20});

    popup->_rewardContainer = &RewardRow(*panel, {0, -190});
    // The card without an icon; RewardItemTemplate would show its designed gem for each reward.
    popup->_rewardPrefab = std::string(OfferRewardItemTemplate);

    // Spans -515 to -365. The reward row ends at -295, which leaves room for the full-price pill
    // rising 16 above the button.
    popup->_btnCta = &CtaButton(*panel, {560, 150}, {0, -440});
    return *popup;
}

DUIOneCtaTemplate& EventPopupsBuilder::BuildOneCtaTemplate(GameObject& parent) {
    constexpr Vector2 Size{940, 1320};
    auto [popup, panel] = Frame<DUIOneCtaTemplate>(parent, "DUIOneCtaTemplate", Size);
    LoadingPanel(*popup, *panel->Parent());
    // The reward cards here have an icon, so this popup also gets the shared item sprites.
    popup->_itemSprites = ItemSprites::Shared();

    // The header badge crowns the panel; the other two sit on the picture's corners.
    auto badge = [](GameObject& on, const std::string& name, Vector2 size, Vector2 offset, const std::string& key,
                    const std::string& english, Color background, Color ink, float fontSize) -> DUIBadge& {
        GameObject& object = L::Centred(on, name, size, offset);
        engine::Image& face = L::Picture(object, "event_badge", true);
        face.SetColor(background);
        face.RaycastTarget = false;
        DUIBadge& widget = object.AddComponent<DUIBadge>();
        widget._imgBadge = &face;
        // The text box is smaller than the badge by 40 across and 16 down, so a 260 by 90 badge
        // holds a text of 220 by 74.
        widget._txt = &RemoteText(object, "Txt", {size.x - 40, size.y - 16}, {0, 0}, key, english, fontSize, ink, true);
        return widget;
    };
    popup->_pnlHeader = &badge(*panel, "PnlHeader", {720, 130}, {0, 590}, "txtEventOneCtaHeader", "LIMITED OFFER",
                               L::Accent, Color::White(), 60);
    popup->_imgBgPopup = &Picture(*panel, "ImgPopup", {820, 380}, {0, 310});
    // The picture's top corners are at 410 to either side and 500 up. This badge covers the left
    // one with -430 to -170 across and 425 to 515 up; the price-cut badge covers the right one
    // with 210 to 430.
    popup->_pnlResourceBadge = &badge(*panel, "PnlResourceBadge", {260, 90}, {-300, 470}, "", "", L::Gold, L::Ink, 40);
    popup->_pnlPriceCutBadge = &badge(*panel, "PnlPriceCutBadge", {220, 90}, {320, 470}, "", "", Red, Color::White(), 40);
    popup->_btnClose = &CornerClose(*panel, Size);

    // From here down the parts are stacked closely: text to 5, rewards from -15 to -225, time from
    // -242 to -318, button from -345 to -495, fine print from -525. Moving one means checking its
    // neighbours.
    popup->_txtUpperText = &RemoteTextWidget(*panel, "TxtUpperText", {820, 110}, {0, 60}, "", "", 50, L::Ink, true);
    popup->_txtUpperText->Text()->SetWordWrap(true);
    popup->_rewardContainer = &RewardRow(*panel, {0, -120});
    popup->_rewardPrefab = std::string(RewardItemTemplate);
    TimePanel(*popup, *panel, {0, -280});
    // The full-price pill reaches up to -329, which leaves 11 below the time pill's end at -318.
    popup->_btnCta = &CtaButton(*panel, {560, 150}, {0, -420});
    popup->_txtFinePrint = &RemoteTextWidget(*panel, "TxtFinePrint", {820, 70}, {0, -560}, "", "", 30, L::SoftInk);
    popup->_txtFinePrint->Text()->SetWordWrap(true);
    return *popup;
}

// Builds the strip that holds the event buttons. It does not need AddAll to have run, since it
// registers the templates itself.
PnlHomeButtons& EventPopupsBuilder::BuildHomeButtons(GameObject& parent, std::string_view screenId) {
    RegisterTemplates(parent.GetRuntime().Templates());
    GameObject& object = L::Centred(parent, "PnlHomeButtons", HomeButtonsSize, HomeButtonsCentre);
    engine::HorizontalLayoutGroup& row = object.AddComponent<engine::HorizontalLayoutGroup>();
    row.ChildAlignment = engine::TextAnchor::MiddleCenter;
    // Three buttons of 180 with gaps of 12 take 564 of the strip's 660; a fourth would need 756.
    row.Spacing = 12;
    row.ChildForceExpandWidth = false;
    row.ChildForceExpandHeight = false;
    PnlHomeButtons& panel = object.AddComponent<PnlHomeButtons>();
    // Copied into a string, since the view's characters need not outlive this call.
    panel.ScreenId = std::string(screenId);
    panel._btnInGameEventPrefab = std::string(MenuButtonTemplate);
    // The strip is its own container, so the buttons become direct children of the object that has
    // the layout group.
    panel._eventButtonContainer = &object;
    return panel;
}
