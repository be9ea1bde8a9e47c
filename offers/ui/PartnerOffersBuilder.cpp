/*
 * Assembles the partner offers' popups, spotlight and home buttons from layout helpers and hands
 * each component the widgets it drives. The three link partners share two templates, LinkPopup and
 * HomeButton, fed by one constant record each; the Mistplay screens are laid out by hand because
 * their components take other widgets. The Build methods create and wire a single piece, and the
 * Add methods place those pieces in a scene and list the popups and the spotlight with its
 * UIManager. Wiring has to be finished before the components wake, since UIAffiliateLink, for one,
 * binds its buttons in Awake.
 */
#include "offers/ui/PartnerOffersBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "offers/ui/PartnerTexts.h"
#include "offers/ui/UIAlmedia.h"
#include "offers/ui/UIButtonShowAlmediaPopup.h"
#include "offers/ui/UIButtonShowFluentPopup.h"
#include "offers/ui/UIButtonShowMistplayIntro.h"
#include "offers/ui/UIButtonShowVybsPopup.h"
#include "offers/ui/UIFluent.h"
#include "offers/ui/UIHighlightMistplay.h"
#include "offers/ui/UIPopupMistplayIntro.h"
#include "offers/ui/UIVybs.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

namespace {

// Given to both the frame and the corner close button, so the button follows when the panel is
// resized.
constexpr Vector2 LinkPanel{880, 1040};
constexpr Vector2 IntroPanel{880, 1100};

// What differs between the link partners. Name must begin with a two-letter prefix, because
// HomeButton cuts two characters off it. Title and Text are the English wording that goes with the
// keys beside them.
struct PartnerLook {
    const char* Name;
    const char* Title;
    const char* TitleKey;
    const char* Text;
    const char* TextKey;
    const char* Icon;
    Color Tint;
};

constexpr PartnerLook Almedia{"UIAlmedia", "FREECASH", "txtPartner_AlmediaTitle",
                              "Link your Freecash account and earn while you play. Stay on the page for a moment to get "
                              "your reward.",
                              "txtPartner_AlmediaText", "partner_cash", Color::FromRgba8(0x37, 0xC2, 0x6E)};
constexpr PartnerLook Fluent{"UIFluent", "FLUENT", "txtPartner_FluentTitle",
                             "Discover hand-picked offers from our partner. Stay on the page for a moment to get your "
                             "reward.",
                             "txtPartner_FluentText", "partner_gift", Color::FromRgba8(0xF2, 0x5C, 0x8E)};
constexpr PartnerLook Vybs{"UIVybs", "VYBS", "txtPartner_VybsTitle",
                           "Meet new friends on Vybs. Stay on the page for a moment to get your reward.",
                           "txtPartner_VybsText", "partner_wave", Color::FromRgba8(0x7C, 0x5C, 0xFF)};

// Popup has to derive from UIAffiliateLink: the fields filled here are the ones that class reads,
// and the result is returned as that base.
template <class Popup>
UIAffiliateLink& LinkPopup(GameObject& parent, const PartnerLook& look) {
    auto framed = L::FramedScreen<Popup>(parent, look.Name, LinkPanel, {0, 0}, look.Title, look.TitleKey);
    Popup& popup = framed.Screen;
    GameObject& panel = framed.Panel;
    // This panel is what UIAffiliateLink scales in and out when the popup is shown or hidden.
    popup._pnlPopup = &panel;
    popup._btnClose = &L::CornerClose(panel, LinkPanel);

    L::Halo(panel, {360, 360}, {0, 250});
    L::Icon(panel, "ImgPartner", look.Icon, {240, 240}, {0, 250});
    L::TextBox(panel, "TxtDescription", {760, 230}, {0, 10}, look.Text, 42, L::SoftInk, false, look.TextKey);

    GameObject& reward = L::Card(panel, "PnlReward", {600, 120}, {0, -190});
    L::Icon(reward, "ImgReward", "coin", {88, 88}, {-220, 0});
    // Placeholder wording without a key: UIAffiliateLink::Show writes the configured amount and
    // reward name over it each time the popup opens.
    popup._txtRewards = &L::Caption(reward, "TxtRewards", {420, 90}, {50, 0}, "Receive 2 Coin(s)", 46, L::Ink, true);

    popup._btnGo = &L::LabelledButton(panel, "BtnGo", "button_green", {420, 150}, {0, -380}, "GO!", "txtPartner_Go");
    return popup;
}

// The template parameter Button is the partner's component and hides the plain name, so the
// engine's widget is always written engine::Button here.
template <class Button>
UIButtonShowAffiliateLinkPopup& HomeButton(GameObject& parent, Vector2 centre, const PartnerLook& look,
                                           const char* text, const char* labelKey) {
    const float size = PartnerOffersBuilder::ButtonSize;
    const float label = PartnerOffersBuilder::LabelHeight;
    // Skipping two characters turns "UIAlmedia" into "BtnAlmedia". The tap area is 126 x 136, the
    // disc's 96 plus 30 across and plus the label's 40 down.
    GameObject& object = L::Centred(parent, std::string("Btn") + (look.Name + 2), {size + 30, size + label}, centre);
    engine::Button& button = object.AddComponent<engine::Button>();
    button.TransitionMode = engine::Selectable::Transition::Scale;
    // A clear face that takes the taps; the visual is what shows.
    L::Fill(object, {0, 0, 0, 0});
    // Everything visible hangs under one child, handed over below as _visual, apart from the
    // object that carries the button and the component.
    GameObject& visual = L::Stretched(object, "Visual");
    // Raised by half the label height, the disc covers -28 to 68, up to the object's top edge. The
    // 36 high caption, centred at -48, covers -66 to -30, which leaves a gap of 2 between them.
    GameObject& disc = L::Centred(visual, "Disc", {size, size}, {0, label / 2});
    L::Picture(disc, "mask_circle").SetColor(Color::White());
    // The disc and caption let taps through, so the clear face above them in the hierarchy is what
    // receives them.
    disc.GetComponent<engine::Image>()->RaycastTarget = false;
    L::Icon(disc, "Icon", look.Icon, {size - 22, size - 22}, {0, 0});
    engine::Text& caption = L::Caption(visual, "Label", {size + 30, label - 4}, {0, -size / 2}, text, 28,
                                       Color::White(), true, labelKey);
    caption.RaycastTarget = false;
    // Built off: the button shows itself once it knows it may.
    Button& shown = object.AddComponent<Button>();
    shown._btn = &button;
    shown._visual = &visual;
    return shown;
}

} // namespace

// The component type and the look are paired by hand in these calls; a mismatch would still
// compile and show one partner's texts on another's popup.
UIAffiliateLink& PartnerOffersBuilder::BuildAlmediaPopup(GameObject& parent) { return LinkPopup<UIAlmedia>(parent, Almedia); }
UIAffiliateLink& PartnerOffersBuilder::BuildFluentPopup(GameObject& parent) { return LinkPopup<UIFluent>(parent, Fluent); }
UIAffiliateLink& PartnerOffersBuilder::BuildVybsPopup(GameObject& parent) { return LinkPopup<UIVybs>(parent, Vybs); }

UIButtonShowAffiliateLinkPopup& PartnerOffersBuilder::BuildAlmediaButton(GameObject& parent, Vector2 centre) {
    return HomeButton<UIButtonShowAlmediaPopup>(parent, centre, Almedia, "CASH", "txtPartner_AlmediaButton");
}
UIButtonShowAffiliateLinkPopup& PartnerOffersBuilder::BuildFluentButton(GameObject& parent, Vector2 centre) {
    return HomeButton<UIButtonShowFluentPopup>(parent, centre, Fluent, "OFFERS", "txtPartner_FluentButton");
}
UIButtonShowAffiliateLinkPopup& PartnerOffersBuilder::BuildVybsButton(GameObject& parent, Vector2 centre) {
    return HomeButton<UIButtonShowVybsPopup>(parent, centre, Vybs, "VYBS", "txtPartner_VybsButton");
}

// Repeats HomeButton's arrangement with a wider tap area, 156 instead of 126, and hands over the
// icon and title as well, which the link buttons do not.
UIButtonShowMistplayIntro& PartnerOffersBuilder::BuildMistplayButton(GameObject& parent, Vector2 centre) {
    GameObject& object = L::Centred(parent, "BtnMistplay", {ButtonSize + 60, ButtonSize + LabelHeight}, centre);
    engine::Button& button = object.AddComponent<engine::Button>();
    button.TransitionMode = engine::Selectable::Transition::Scale;
    L::Fill(object, {0, 0, 0, 0});
    GameObject& visual = L::Stretched(object, "Visual");
    GameObject& disc = L::Centred(visual, "Disc", {ButtonSize, ButtonSize}, {0, LabelHeight / 2});
    L::Picture(disc, "mask_circle").SetColor(Color::White());
    disc.GetComponent<engine::Image>()->RaycastTarget = false;
    // The lock is the picture it starts with; the image is kept in _imgIcon so that the component
    // can reach it.
    engine::Image& icon = L::Icon(disc, "Icon", "lock", {ButtonSize - 30, ButtonSize - 30}, {0, 0});
    engine::Text& title = L::Caption(visual, "TxtTitle", {ButtonSize + 60, LabelHeight - 4}, {0, -ButtonSize / 2},
                                     "Mistplay", 28, Color::White(), true);
    title.RaycastTarget = false;
    UIButtonShowMistplayIntro& shown = object.AddComponent<UIButtonShowMistplayIntro>();
    shown._btn = &button;
    shown._pnlVisual = &visual;
    shown._imgIcon = &icon;
    shown._txtTitle = &title;
    return shown;
}

// Level, progress and booster texts are placeholders here; the real numbers travel in the Data
// object that PartnerScreens passes when it opens this popup.
UIPopupMistplayIntro& PartnerOffersBuilder::BuildMistplayIntro(GameObject& parent) {
    auto framed = L::FramedScreen<UIPopupMistplayIntro>(parent, "UIPopupMistplayIntro", IntroPanel, {0, 0}, "MISTPLAY",
                                                        "txtMistplay_Title");
    UIPopupMistplayIntro& popup = framed.Screen;
    GameObject& panel = framed.Panel;
    popup._pnlPopup = &panel;
    popup._btnClose = &L::CornerClose(panel, IntroPanel);

    L::Halo(panel, {340, 340}, {0, 280});
    L::Icon(panel, "ImgMistplay", "loyalty_meter", {230, 230}, {0, 280});
    popup._txtRequired = &L::Caption(panel, "TxtRequired", {760, 90}, {0, 100}, "Reach Level 11", 56, L::Ink, true);

    // PnlProgress and PnlCompleted both stretch over the whole panel and share the same space: the
    // bar covers -55 to 15 and the completed text -140 to 20. Only one of them should be on at a
    // time, and the popup is built with progress on.
    GameObject& progress = L::Stretched(panel, "PnlProgress");
    engine::Slider& slider = L::ProgressBar(progress, "Bar", {660, 70}, {0, -20}, {640, 50});
    popup._progressBar = &slider;
    popup._txtProgress = &L::Caption(slider.GetGameObject(), "TxtProgress", {300, 60}, {0, 2}, "1/11", 42, Color::White(), true);
    engine::Text& boosters = L::Caption(progress, "TxtBoostersReward", {760, 90}, {0, -150},
                                        "Claim <color=#16E713>0</color> Boosters", 50, L::Ink, true);
    // Needed for the colour tag in the text to be read as markup instead of being printed.
    boosters.SetRichText(true);
    popup._txtBoostersReward = &boosters;
    popup._pnlProgress = &progress;

    GameObject& completed = L::Stretched(panel, "PnlCompleted");
    popup._txtProgressCompleted =
        &L::Caption(completed, "TxtProgressCompleted", {760, 160}, {0, -60}, "You've reached Level 11.", 52, L::Ink, true);
    completed.SetActive(false);
    popup._pnlCompleted = &completed;

    engine::Button& go = L::LabelledButton(panel, "BtnGo", "button_green", {460, 150}, {0, -400}, "LET'S GO!");
    popup._btnGo = &go;
    // Relies on LabelledButton naming its label child "Text"; renaming it there breaks this
    // lookup.
    popup._txtBtn = go.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    return popup;
}

UIHighlightMistplay& PartnerOffersBuilder::BuildHighlight(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "UIHighlightMistplay");
    UIHighlightMistplay& highlight = L::Closed<UIHighlightMistplay>(root);
    highlight._parent = &root;
    // The whole screen is the button that closes the spotlight.
    engine::Button& hide = root.AddComponent<engine::Button>();
    // With the Scale transition used on the other buttons, a press would scale the whole screen
    // and everything on it.
    hide.TransitionMode = engine::Selectable::Transition::None;
    highlight._btnHide = &hide;

    // Positions then count from the screen's top left corner, as the meter sticker's do, and the
    // centre pivot makes them name the middle of the object.
    auto topLeft = [](GameObject& object) {
        object.GetTransform().SetAnchors({0, 1}, {0, 1});
        object.GetTransform().SetPivot({0.5f, 0.5f});
    };
    GameObject& loading = L::Centred(root, "LoadingIcon", {150, 150});
    topLeft(loading);
    L::Picture(loading, "loading_spinner").RaycastTarget = false;
    highlight._loadingIcon = &loading;
    GameObject& ring = L::Centred(root, "Highlight", {230, 230});
    topLeft(ring);
    L::Picture(ring, "mask_circle").SetColor({1, 0.91f, 0.6f, 0.35f});
    // The ring, the spinner and the text card are not tap targets, so a tap on them is left to the
    // screen-wide button.
    ring.GetComponent<engine::Image>()->RaycastTarget = false;
    highlight._highlight = &ring;
    GameObject& text = L::Centred(root, "TxtCollect", {560, 180});
    // Called for its anchors; the centre pivot it sets is replaced just below by the top left
    // corner. Placed at {100, -300}, the card then covers x from 100 to 660 and y from -300 to
    // -480.
    topLeft(text);
    // Hung from the ring's height, so it reads beside the ring and stays on screen;
    // on a dark card of its own, as the screen under it may be busy.
    text.GetTransform().SetPivot({0, 1});
    engine::Image& card = L::Picture(text, "panel", true);
    card.SetColor(Color::FromRgba8(0x1B, 0x1D, 0x3A, 0xF0));
    card.RaycastTarget = false;
    // Leaves a margin of 25 at the sides and 10 above and below inside the card.
    GameObject& line = L::Centred(text, "Label", {510, 160});
    engine::Text& collect = L::Label(
        line, PartnerTexts::Get("txtMistplay_Collect", "Your rewards meter is here! Tap it to see your rewards."), 40,
        Color::White(), true);
    collect.RaycastTarget = false;
    highlight._txtCollect = &collect;
    return highlight;
}

void PartnerOffersBuilder::AddHomePopups(UIManager& manager, GameObject& parent) {
    manager.uiGroups.emplace_back(&BuildAlmediaPopup(parent));
    manager.uiGroups.emplace_back(&BuildFluentPopup(parent));
    manager.uiGroups.emplace_back(&BuildVybsPopup(parent));
    manager.uiGroups.emplace_back(&BuildMistplayIntro(parent));
}

// The ShowHighlight hook in PartnerScreens asks the manager for this group by type and reports
// false when there is none.
void PartnerOffersBuilder::AddHighlight(UIManager& manager, GameObject& parent) {
    manager.uiGroups.emplace_back(&BuildHighlight(parent));
}

void PartnerOffersBuilder::AddHomeButtons(GameObject& parent) {
    BuildMistplayButton(parent, MistplayButtonCentre);
    Vector2 at = FirstButtonCentre;
    // With a step of 140 the centres fall at y 545, 405 and 265. Each button is 136 high, so 4
    // units stay free between neighbours; raising ButtonSize or LabelHeight means raising
    // ButtonStep too.
    BuildAlmediaButton(parent, at);
    at.y -= ButtonStep;
    BuildFluentButton(parent, at);
    at.y -= ButtonStep;
    BuildVybsButton(parent, at);
}
