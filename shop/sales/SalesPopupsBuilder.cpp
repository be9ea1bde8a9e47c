/*
 * Builds the sales popups and the jump-levels button out of PopupLayout pieces. Each popup builder
 * takes the same path: FramedScreen makes the screen component and its panel, children are placed
 * around the panel's centre with y growing upwards, and pointers to the parts that change or react
 * are stored in the popup's fields. Shared helpers make the lit picture, the coupon sticker and
 * the buy button. AddAll runs the popup builders under one parent and lists each result in the UI
 * manager, while the jump-levels button is built separately.
 */
#include "shop/sales/SalesPopupsBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/boosterui/BoosterPopupsBuilder.h"
#include "play/boosterui/UIBoosterItem.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"
#include "shop/sales/StarterPackPopup.h"
#include "shop/sales/UIButtonJumpLevels.h"
#include "shop/sales/UIHalloweenPopup.h"
#include "shop/sales/UIPopupCoupon.h"
#include "shop/sales/UIPopupHighRoller.h"
#include "shop/sales/UIPopupShopItem.h"
#include "shop/sales/UIPopupShopItemCustom1.h"
#include "shop/sales/UIPopupTheHammer.h"
#include "shop/sales/VIPOfferPopup.h"
#include "shop/ui/UIIapPriceTexts.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

constexpr Color Sticker = Color::FromRgba8(0xE8, 0x3F, 0x6F);
constexpr Color Struck = Color::FromRgba8(0xE0, 0x30, 0x3F);
constexpr int DescriptionLines = 6;

// A green buy button whose label is the price; above it the struck full price, hidden.
struct PriceButton {
    // These pointers are borrowed from objects under the panel; the struct can be copied freely
    // and owns none of them.
    engine::Button* Button = nullptr;
    engine::Text* Price = nullptr;
    GameObject* FullPanel = nullptr;
    engine::Text* FullPrice = nullptr;
};

// Declared ahead of its definition because BuildPriceButton calls it first.
engine::Button& PriceOnlyButton(GameObject& panel, float y, engine::Text*& price);

// The full price sits 112 above the button's centre. Half the button (75) and half the price panel
// (28) make 103, which leaves a gap of 9 between them; a change to either height has to keep that
// sum below the offset.
PriceButton BuildPriceButton(GameObject& panel, float y) {
    PriceButton made;
    made.Button = &PriceOnlyButton(panel, y, made.Price);
    GameObject& full = L::Centred(panel, "PnlFullPrice", {300, 56}, {0, y + 112});
    engine::Text& fullText = L::Label(full, "", 40, Struck, true);
    fullText.SetWordWrap(false);
    // The strike is decoration laid over the text, so it is kept out of pointer hits.
    L::Fill(L::Centred(full, "Strike", {170, 6}, {0, 0}), Struck).RaycastTarget = false;
    // Switching off the parent hides the text and its strike together, which leaves the popup one
    // object to turn on when there is a full price to show.
    full.SetActive(false);
    made.FullPanel = &full;
    made.FullPrice = &fullText;
    return made;
}

// The coupon in use, as a sticker on the picture's corner; hidden until one applies.
GameObject& BuildCouponSticker(GameObject& panel, Vector2 centre, engine::Image*& image) {
    GameObject& sticker = L::Centred(panel, "PnlCoupon", {210, 110}, centre);
    image = &L::Picture(sticker, "coupons/more_50");
    // The sticker overlaps the picture and must not take presses either.
    image->RaycastTarget = false;
    sticker.SetActive(false);
    return sticker;
}

// A popup's picture on its soft circle of light, a third wider than the picture.
engine::Image& LitPicture(GameObject& panel, const std::string& name, std::string_view sprite, Vector2 size, float y) {
    // The longer side sets both dimensions, so the light stays a circle behind a picture that is
    // not square: 420 by 240 gives 546 by 546.
    const float glow = std::max(size.x, size.y) * 1.3f;
    L::Halo(panel, {glow, glow}, {0, y});
    return L::Icon(panel, name, sprite, size, {0, y});
}

// A buy button whose label is the price.
engine::Button& PriceOnlyButton(GameObject& panel, float y, engine::Text*& price) {
    engine::Button& buy = L::WideButton(panel, "BtnBuy", "button_green", {560, 150}, {0, y}, "");
    // Depends on WideButton naming its label object "Text"; the result of Find is used unchecked,
    // so a renamed label would break each buy button made here. The label starts empty and waits
    // for the price.
    price = buy.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    return buy;
}

// The entries are weak references, so listing a popup does not keep it alive. SalesPopupGate goes
// through this same list, and a popup left out of it would not hold back the others.
template <class T>
void List(UIManager& manager, T& group) {
    manager.uiGroups.emplace_back(&group);
}

} // namespace

// One layout serves four popup classes, and the two flags choose the picture size and the amount
// badge. The title, amount and description texts are created empty, with their pointers stored in
// the popup to be filled later. T must be UIPopupShopItem or derive from it, because the click
// handler is bound through that base.
template <class T>
T& SalesPopupsBuilder::BuildShopItemPopup(GameObject& parent, const std::string& name, bool largePicture,
                                           bool amountBadge) {
    // The large picture's layout has room for fewer lines, in a shorter panel.
    const Vector2 size{920, largePicture ? 1120.f : 1280.f};
    auto framed = L::FramedScreen<T>(parent, name, size, {0, 0}, "", "", &T::Hide);
    T& popup = framed.Screen;
    GameObject& panel = framed.Panel;
    popup.txtTitle = &framed.Title;

    const float pictureSide = largePicture ? 330.f : 250.f;
    // Measured down from the panel's top edge: the large layout gives 560 - 340 = 220, the small
    // one 640 - 310 = 330.
    const float pictureY = size.y / 2 - (largePicture ? 340.f : 310.f);
    popup.imgItem = &LitPicture(panel, "ImgItem", "shop/no_ads", {pictureSide, pictureSide}, pictureY);
    if (amountBadge) {
        // The amount's own text is clear; the text nested in the badge shows it, so hiding the amount hides the badge.
        GameObject& badge = L::Centred(panel, "TxtAmount", {190, 84}, {pictureSide / 2 + 40, pictureY - pictureSide / 2 + 30});
        // Two texts share the badge: this clear one is what the popup gets in txtAmounts, and
        // "Value" is the one that is seen. Both sit under the same object, and the background is
        // added before "Value" so that the number lies on top of it.
        engine::Text& holder = L::Label(badge, "", 46, Color::Clear(), true);
        GameObject& face = L::Stretched(badge, "Bg");
        L::Picture(face, "panel", true).SetColor(L::Accent);
        face.GetComponent<engine::Image>()->RaycastTarget = false;
        L::Caption(badge, "Value", {170, 70}, {0, 2}, "", 46, Color::White(), true).SetWordWrap(false);
        popup.txtAmounts.emplace_back(&holder);
    }
    // Set through the reference parameter of the call below, so it may be stored in the popup only
    // after that call.
    engine::Image* coupon = nullptr;
    popup.pnlCoupon = &BuildCouponSticker(panel, {-size.x / 2 + 150, pictureY + pictureSide / 2 - 20}, coupon);
    popup.imgCoupon = coupon;

    // The lines under the picture, one text each; a layout with a large picture has room for fewer.
    const int lines = largePicture ? 3 : DescriptionLines;
    const float lineHeight = largePicture ? 74.f : 62.f;
    // Starts 70 below the picture's lower edge. In the large layout that is 220 - 165 - 70 = -15,
    // with rows at -15, -89 and -163. Six rows of 74 would reach -385, past the full price at
    // -318. In the small layout the six rows run from 135 down to -175, clear of the full price at
    // -398.
    const float top = pictureY - pictureSide / 2 - 70;
    // The first row is drawn in the full ink as the lead line and the rest in the softer one.
    // Wrapping is off because each row has the height of a single line.
    for (int i = 0; i < lines; ++i) {
        engine::Text& line = L::Caption(panel, "TxtDescription" + std::to_string(i), {800, lineHeight},
                                        {0, top - lineHeight * static_cast<float>(i)}, "", largePicture ? 46.f : 42.f,
                                        i == 0 ? L::Ink : L::SoftInk, i == 0);
        line.SetWordWrap(false);
        popup.txtDescriptions.emplace_back(&line);
    }

    PriceButton buy = BuildPriceButton(panel, -size.y / 2 + 130);
    popup.btnBuy = buy.Button;
    popup.txtPrice = buy.Price;
    popup.pnlFullPrice = buy.FullPanel;
    popup.txtFullPrice = buy.FullPrice;
    // The cast gives the object the same class as the member pointer, which also holds when T is a
    // derived popup.
    L::OnClick(*buy.Button, static_cast<UIPopupShopItem&>(popup), &UIPopupShopItem::OnClickBuy);
    return popup;
}

// The template's body is in this source file, so other files can link only to the versions
// instantiated here. A further popup class that uses the layout from elsewhere needs its own line.
template UIPopupShopItem& SalesPopupsBuilder::BuildShopItemPopup<UIPopupShopItem>(GameObject&, const std::string&, bool, bool);
template UIPopupShopItemCustom1& SalesPopupsBuilder::BuildShopItemPopup<UIPopupShopItemCustom1>(GameObject&, const std::string&, bool, bool);
template UIPopupTheHammer& SalesPopupsBuilder::BuildShopItemPopup<UIPopupTheHammer>(GameObject&, const std::string&, bool, bool);
template UIPopupHighRoller& SalesPopupsBuilder::BuildShopItemPopup<UIPopupHighRoller>(GameObject&, const std::string&, bool, bool);

// The claim button takes the place and size that the buy button has in the shop item popups, 130
// above the panel's lower edge, but carries a fixed label instead of a price.
UIPopupCoupon& SalesPopupsBuilder::BuildCoupon(GameObject& parent) {
    const Vector2 size{880, 1040};
    auto framed = L::FramedScreen<UIPopupCoupon>(parent, "UIPopupCoupon", size, {0, 0}, "A GIFT FOR YOU", "txtCoupon_Title",
                                                 &UIPopupCoupon::Hide);
    UIPopupCoupon& popup = framed.Screen;
    GameObject& panel = framed.Panel;
    popup.imgCoupon = &LitPicture(panel, "ImgCoupon", "coupons/more_50", {420, 240}, 190);
    L::Caption(panel, "TxtLine", {760, 150}, {0, -110}, "A coupon for the shop: it changes your next purchase there.",
               42, L::SoftInk, false, "txtCoupon_Line");
    engine::Button& claim = L::WideButton(panel, "BtnClaim", "button_green", {560, 150}, {0, -size.y / 2 + 130}, "CLAIM",
                                          "txtCoupon_Claim");
    popup.btnClaim = &claim;
    L::OnClick(claim, popup, &UIPopupCoupon::OnClaim);
    return popup;
}

UIHalloweenPopup& SalesPopupsBuilder::BuildHalloween(GameObject& parent) {
    const Vector2 size{920, 1120};
    auto framed = L::FramedScreen<UIHalloweenPopup>(parent, "UIHalloweenPopup", size, {0, 0}, "HALLOWEEN", "txtHalloween_Title",
                                                    &UIHalloweenPopup::Hide);
    UIHalloweenPopup& popup = framed.Screen;
    GameObject& panel = framed.Panel;
    // Has to run before the colour change below, which looks up the "Glow" object under the panel
    // and uses it unchecked.
    LitPicture(panel, "ImgItem", "shop/halloween_2025", {330, 330}, 220);
    // An autumn glow for the season.
    panel.Find("Glow")->GetComponent<engine::Image>()->SetColor(Color::FromRgba8(0xFF, 0xC0, 0x7A));
    L::Caption(panel, "TxtLine1", {800, 80}, {0, -20}, "Spooky Bundle, Halloween only!", 50, L::Ink, true,
               "txtHalloween_Line1");
    L::Caption(panel, "TxtLine2", {800, 70}, {0, -110}, "5 Undo, 5 Rotate and 5 Hammer", 42, L::SoftInk, false,
               "txtHalloween_Line2");
    L::Caption(panel, "TxtLine3", {800, 70}, {0, -180}, "plus 10 Skip-Ad Tickets", 42, L::SoftInk, false,
               "txtHalloween_Line3");
    PriceButton buy = BuildPriceButton(panel, -size.y / 2 + 130);
    // The price parts go to this component and the popup keeps only the component, unlike the shop
    // item popups, which hold the price texts themselves.
    UIIapPriceTexts& price = panel.AddComponent<UIIapPriceTexts>();
    price.txtPrice = buy.Price;
    price.txtFullPrice = buy.FullPrice;
    price.pnlFullPrice = buy.FullPanel;
    popup.uiPrice = &price;
    popup.btnBuy = buy.Button;
    L::OnClick(*buy.Button, popup, &UIHalloweenPopup::OnClickBuy);
    return popup;
}

// Stacks the picture, the time left, a description line, four booster cards with their amounts and
// the buy button from top to bottom. This popup shows no full price, so it uses PriceOnlyButton
// directly.
StarterPackPopup& SalesPopupsBuilder::BuildStarterPack(GameObject& parent) {
    const Vector2 size{940, 1240};
    auto framed = L::FramedScreen<StarterPackPopup>(parent, "StarterPackPopup", size, {0, 0}, "STARTER PACK",
                                                    "txtStarterPack_Title", &StarterPackPopup::Hide);
    StarterPackPopup& popup = framed.Screen;
    GameObject& panel = framed.Panel;
    LitPicture(panel, "ImgPack", "shop/starter_pack", {300, 300}, 320);

    GameObject& timer = L::Centred(panel, "PnlTime", {420, 80}, {0, 100});
    L::Picture(timer, "panel", true).SetColor(Sticker);
    timer.GetComponent<engine::Image>()->RaycastTarget = false;
    // The zeros are a starting text; the popup gets the pointer through txtTime to change it.
    engine::Text& time = L::Caption(timer, "TxtTime", {380, 70}, {0, 2}, "00:00:00", 44, Color::White(), true);
    time.SetWordWrap(false);
    popup.txtTime = &time;

    engine::Text& description = L::Caption(panel, "TxtDescription", {820, 80}, {0, 0}, "", 52, L::Ink, true);
    description.SetWordWrap(false);
    popup.txtDescription = &description;

    // The order of these ids is the order of the cards from left to right. Each id is stored with
    // its amount text, whereas uiBoosterItems gets no id, so users of that list depend on the
    // position. The loop's bound of 4 must match the length of this array.
    const Design::ItemId ids[] = {Design::ItemId::BoosterUndo, Design::ItemId::BoosterReroll,
                                  Design::ItemId::BoosterRotate, Design::ItemId::BoosterBreak};
    for (int i = 0; i < 4; ++i) {
        // The centres come out at -315, -105, 105 and 315. Cards 190 wide leave gaps of 20, and
        // the row reaches 410 to each side, inside the panel's 470.
        const Vector2 centre{-315.f + 210.f * static_cast<float>(i), -190};
        GameObject& cell = L::Card(panel, "Booster" + std::to_string(i), {190, 250}, centre);
        popup.uiBoosterItems.emplace_back(&BoosterPopupsBuilder::BuildBoosterItem(cell, {170, 200}, {0, 10}));
        // Placed on the panel at y -340, so its top at -308 just overlaps the card's lower edge at
        // -315. It is added after the card so that it lies over that edge.
        GameObject& amount = L::Centred(panel, "PnlAmount" + std::to_string(i), {130, 64}, {centre.x, centre.y - 150});
        L::Picture(amount, "panel", true).SetColor(L::Accent);
        amount.GetComponent<engine::Image>()->RaycastTarget = false;
        engine::Text& text = L::Caption(amount, "TxtAmount", {120, 56}, {0, 2}, "", 40, Color::White(), true);
        text.SetWordWrap(false);
        popup.resourceTexts.push_back({ids[i], &text});
    }

    engine::Text* price = nullptr;
    engine::Button& buy = PriceOnlyButton(panel, -size.y / 2 + 120, price);
    popup.btnBuy = &buy;
    popup.txtPrice = price;
    L::OnClick(buy, popup, &StarterPackPopup::BuyStarterPack);
    return popup;
}

VIPOfferPopup& SalesPopupsBuilder::BuildVIPOffer(GameObject& parent) {
    const Vector2 size{920, 1240};
    auto framed = L::FramedScreen<VIPOfferPopup>(parent, "VIPOfferPopup", size, {0, 0}, "VIP", "txtVip_Title",
                                                 &VIPOfferPopup::Hide);
    VIPOfferPopup& popup = framed.Screen;
    GameObject& panel = framed.Panel;
    LitPicture(panel, "ImgVip", "shop/vip", {300, 300}, 330);
    popup.txtExplanation = &L::Caption(panel, "TxtExplanation", {800, 200}, {0, 60},
                                       "No ads, and 20 of each booster every day. Renews weekly through {0} Play.", 44,
                                       L::Ink, false, "txtVip_Explanation");
    engine::Text* price = nullptr;
    // Higher up than in the other popups, to leave room for the renewal terms: the button ends at
    // -295 and the terms begin at -365.
    popup.btnBuy = &PriceOnlyButton(panel, -220, price);
    popup.txtPrice = price;
    GameObject& android = L::Centred(panel, "PnlTermsAndroid", {820, 170}, {0, -450});
    L::Caption(android, "Terms", {820, 170}, {0, 0},
               "The subscription renews by itself through Google Play until you cancel it in your Google Play "
               "subscriptions, at least 24 hours before the period ends.",
               28, L::SoftInk, false, "txtShop_TermsAndroid");
    popup.pnlTermsAndroid = &android;
    // Takes the same rectangle as the Android terms, so it is switched off from the start and the
    // two are not shown together.
    GameObject& ios = L::Centred(panel, "PnlTermsIos", {820, 170}, {0, -450});
    ios.SetActive(false);
    popup.pnlTermsIos = &ios;
    return popup;
}

// Unlike the popups, this is a plain button placed at the caller's centre, with no frame and no
// entry in the manager's list. The level label hangs 74 below that centre, so it overlaps the
// lower edge of the 120-high icon.
UIButtonJumpLevels& SalesPopupsBuilder::BuildJumpLevelsButton(GameObject& parent, Vector2 centre) {
    engine::Button& button = L::IconButton(parent, "BtnJumpLevels", "shop/jump_levels", {120, 120}, centre);
    button.TransitionMode = engine::Selectable::Transition::Scale;
    GameObject& object = button.GetGameObject();
    GameObject& label = L::Centred(object, "PnlLevel", {150, 50}, {0, -74});
    L::Picture(label, "panel", true).SetColor(Sticker);
    label.GetComponent<engine::Image>()->RaycastTarget = false;
    engine::Text& level = L::Caption(label, "TxtLevel", {140, 44}, {0, 2}, "", 30, Color::White(), true);
    level.SetWordWrap(false);
    // Added to the button's own object, so switching that object on or off takes the icon, the
    // label and this component together.
    UIButtonJumpLevels& jump = object.AddComponent<UIButtonJumpLevels>();
    jump.btnBuy = &button;
    jump.txtLevel = &level;
    L::OnClick(button, jump, &UIButtonJumpLevels::OnBuy);
    // The button starts hidden; its object has to be activated before the player can see or press
    // it.
    object.SetActive(false);
    return jump;
}

// Call this once per manager: nothing here checks for earlier popups, so a second call would build
// and list another full set. The flags after each name are the large picture and the amount badge;
// UIPopupHighRoller, for one, combines the small picture and its six lines with a badge.
void SalesPopupsBuilder::AddAll(UIManager& manager, GameObject& popups) {
    List(manager, BuildShopItemPopup<UIPopupShopItem>(popups, "UIPopupShopItem", false, false));
    List(manager, BuildShopItemPopup<UIPopupShopItemCustom1>(popups, "UIPopupShopItemCustom1", true, true));
    List(manager, BuildShopItemPopup<UIPopupTheHammer>(popups, "UIPopupTheHammer", true, true));
    List(manager, BuildShopItemPopup<UIPopupHighRoller>(popups, "UIPopupHighRoller", false, true));
    List(manager, BuildCoupon(popups));
    List(manager, BuildHalloween(popups));
    List(manager, BuildStarterPack(popups));
    List(manager, BuildVIPOffer(popups));
}
