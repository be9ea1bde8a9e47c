/*
 * Creates the object trees of the two booster popups and of the small widgets that show ads, item
 * amounts and booster names. Each builder makes a root under the given parent, fills it with
 * pictures, captions and buttons, and stores the parts that change or are needed later in the
 * fields of the root's component. Clicks are bound to that component's methods here, so the
 * components need no lookup of their own. Offsets count from the parent's centre with y upwards,
 * and texts given here are starting values wherever a handle to them is kept.
 */
#include "play/boosterui/BoosterPopupsBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/boosterui/UIAdsButton.h"
#include "play/boosterui/UIBoosterItem.h"
#include "play/boosterui/UIGetBooster.h"
#include "play/boosterui/UIGetMoreSkipAdTickets.h"
#include "play/boosterui/UIItemCounter.h"
#include "shell/localization/LocalizedText.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"
#include "shell/input/UIBackKeyTarget.h"

#include <string>

namespace {

using engine::Color;
using engine::Vector2;
using L = PopupLayout;

// A light card with the whole face as its button.
engine::Button& Card(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 offset) {
    // The button sits on the card object itself, so callers reach the card through the returned
    // button's GetGameObject() when they add pictures and pills to it.
    engine::GameObject& card = L::Centred(parent, name, size, offset);
    L::Picture(card, "panel", true).SetColor(L::CardFace);
    return card.AddComponent<engine::Button>();
}

// A coloured pill drawn on a card, pressed through the card.
engine::GameObject& Pill(engine::GameObject& card, std::string_view sprite, Vector2 size, Vector2 offset) {
    engine::GameObject& pill = L::Centred(card, "Pill", size, offset);
    L::Picture(pill, sprite, true).RaycastTarget = false;
    return pill;
}

// `top` is the ribbon's centre above the panel's centre. At 560 in a panel 1180 high, the ribbon
// covers 485 to 635 while the panel ends at 590, so it overhangs by 45; 440 in the panel 940 high
// gives the same 45. `title` may be null when the caption needs no handle.
void Header(engine::GameObject& panel, float top, engine::Text** title, const std::string& text,
            const std::string& key = {}) {
    engine::GameObject& ribbon = L::Centred(panel, "Header", {720, 150}, {0, top});
    L::Picture(ribbon, "panel_header", true).RaycastTarget = false;
    engine::Text& label = L::Caption(ribbon, "TxtTitle", {640, 110}, {0, 6}, text, 68, Color::White(), true, key);
    if (title != nullptr) *title = &label;
}

} // namespace

void BoosterPopupsBuilder::AddAll(UIManager& manager, engine::GameObject& parent) {
    manager.uiGroups.emplace_back(&BuildGetBooster(parent));
    manager.uiGroups.emplace_back(&BuildGetMoreSkipAdTickets(parent));
}

// Builds every variant of the popup at once: the ad card, the ticket card and the bundle all exist
// from the start, and the popup later chooses between them through the handles stored here.
UIGetBooster& BoosterPopupsBuilder::BuildGetBooster(engine::GameObject& parent) {
    engine::GameObject& root = L::ModalRoot(parent, "UIGetBooster");
    UIGetBooster& popup = L::Closed<UIGetBooster>(root);

    // The player's tickets and coins, in the dimmed band under the play screen's top bar so
    // they cover neither its pause button nor the score.
    popup.itemCounters.emplace_back(&BuildItemCounter(root, Design::ItemId::SkipAdTicket, {-230, 640}));
    popup.itemCounters.emplace_back(&BuildItemCounter(root, Design::ItemId::Coin, {230, 640}));

    // The shift of 170 down keeps the panel clear of the counters: its top edge lies at -170 + 590
    // = 420 and the header ribbon reaches 465, while the counters' lower edge is at 640 - 55 =
    // 585.
    engine::GameObject& panel = L::Centred(root, "PnlPopup", {900, 1180}, {0, -170});
    L::Picture(panel, "panel", true);
    popup.pnlPopup = &panel;

    engine::Text* title = nullptr;
    Header(panel, 560, &title, "BOOSTER");
    popup.txtTitle = title;
    engine::Button& close = Corvend::UIBackKeyTarget::Mark(L::IconButton(panel, "BtnClose", "close", {120, 120}, {400, 560}));
    // The popup is passed as its UIGroup base so that the owner's type matches the class of
    // `&UIGroup::Hide`.
    L::OnClick(close, static_cast<UIGroup&>(popup), &UIGroup::Hide);

    L::Halo(panel, {400, 400}, {0, 260});
    popup.imgBoosterIcon = &L::Icon(panel, "ImgBoosterIcon", "icon_undo", {280, 280}, {0, 260});
    // Placed over the icon's lower right corner: the icon ends at x 140 and y 120, and this
    // caption spans x 60 to 280 and y 75 to 185.
    popup.txtBoosterAmount =
        &L::Caption(panel, "TxtBoosterAmount", {220, 110}, {170, 130}, UIGetBooster::BoosterAmountText, 64, L::Ink,
                    true);

    popup.txtDescription = &L::Caption(panel, "TxtDescription", {780, 130}, {0, 20},
                                    "Get one more booster and keep playing!", 46, L::SoftInk, false,
                                    "txtGetBoosterDescription");

    // Two choices side by side: a free one for an ad, and tickets or the bundle.
    constexpr Vector2 CardSize{390, 470};
    // With cards 390 wide at -210 and 210, the gap between them is 30 and each stays 45 inside the
    // panel's edge at 450. Vertically they span -525 to -55, just under the description, which
    // ends at -45. A change of CardSize has to keep these margins.
    constexpr float CardsY = -290;
    engine::Button& byAds = Card(panel, "BtnGetByAds", CardSize, {-210, CardsY});
    L::Icon(byAds.GetGameObject(), "ImgAds", "play", {170, 170}, {0, 80});
    engine::GameObject& adsPill = Pill(byAds.GetGameObject(), "button_green", {330, 130}, {0, -140});
    L::Caption(adsPill, "TxtFree", {290, 100}, {0, 4}, "FREE", 56, Color::White(), true, "txtFree");
    popup.btnGetByAds = &byAds;
    L::OnClick(byAds, popup, &UIGetBooster::OnWatchAds);

    engine::Button& byTicket = Card(panel, "BtnGetByTicket", CardSize, {210, CardsY});
    L::Icon(byTicket.GetGameObject(), "ImgTicket", "ticket", {190, 190}, {0, 80});
    engine::GameObject& ticketPill = Pill(byTicket.GetGameObject(), "button_blue", {330, 130}, {0, -140});
    popup.txtSkipAdTicketRequired =
        &L::Caption(ticketPill, "TxtSkipAdTicketRequired", {290, 100}, {0, 4}, "1 TICKET", 52, Color::White(), true);
    popup.btnGetByTicket = &byTicket;
    L::OnClick(byTicket, popup, &UIGetBooster::OnUseTicket);

    // The bundle takes the ticket card's place when it is offered.
    engine::GameObject& bundle = L::Centred(panel, "BtnByBooster", CardSize, {210, CardsY});
    // Unlike the other two cards, this face gets no button of its own, so only BtnBuy starts a
    // purchase.
    L::Picture(bundle, "panel", true).SetColor(L::CardFace);
    UIButtonByBooster& offer = bundle.AddComponent<UIButtonByBooster>();
    offer.txtTitle = &L::Caption(bundle, "TxtTitle", {340, 70}, {0, 185}, "10 BOOSTERS", 44, L::Ink, true);
    offer.icon = &L::Icon(bundle, "Icon", "icon_hammer", {180, 180}, {-40, 50});
    offer.txtAmount = &L::Caption(bundle, "TxtAmount", {150, 80}, {100, -5}, "X10", 56, L::Ink, true);
    engine::Button& buy = L::LabelledButton(bundle, "BtnBuy", "button_green", {330, 130}, {0, -140}, "");
    // Relies on LabelledButton naming its caption child "Text" and giving it a Text component; the
    // lookup is used without a null test, so the two must stay in step.
    engine::Text* price = buy.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    // The price comes from the store as a ready string whose length varies by currency, so it may
    // shrink from 52 down to 30 to fit the button.
    price->SetBestFit(true, 30, 52);
    offer.txtPrice = price;
    offer.btnBuy = &buy;
    offer.shopData = BundleShopData();
    offer.visualData = BundleVisualData();
    L::OnClick(buy, offer, &UIButtonByBooster::OnBuy);
    // The handler holds a weak handle, so a purchase that succeeds after the popup is gone does
    // nothing instead of reaching a destroyed object.
    engine::Weak<UIGetBooster> owner(&popup);
    offer.OnBuySuccessful.Add([owner] {
        if (UIGetBooster* p = owner.Get()) p->OnBuyBoosterSuccessful();
    });
    // Starts hidden because it covers the same place as the ticket card; UIButtonByBooster::Show
    // activates it.
    bundle.SetActive(false);
    popup.btnByBooster = &offer;
    return popup;
}

// The heading and message are fixed texts with localization keys, so no handles to them are kept;
// the popup receives just its panel and the two buttons.
UIGetMoreSkipAdTickets& BoosterPopupsBuilder::BuildGetMoreSkipAdTickets(engine::GameObject& parent) {
    engine::GameObject& root = L::ModalRoot(parent, "UIGetMoreSkipAdTickets");
    UIGetMoreSkipAdTickets& popup = L::Closed<UIGetMoreSkipAdTickets>(root);
    engine::GameObject& panel = L::Centred(root, "PnlPopup", {860, 940});
    L::Picture(panel, "panel", true);
    popup.pnlPopup = &panel;

    Header(panel, 440, nullptr, "MORE TICKETS", "txtMoreTicketsTitle");
    engine::Button& close = Corvend::UIBackKeyTarget::Mark(L::IconButton(panel, "BtnHide", "close", {120, 120}, {380, 440}));
    popup.btnHide = &close;
    L::OnClick(close, static_cast<UIGroup&>(popup), &UIGroup::Hide);

    L::Halo(panel, {340, 340}, {0, 170});
    L::Icon(panel, "ImgTicket", "ticket", {260, 260}, {0, 170});
    L::Caption(panel, "TxtMessage", {760, 200}, {0, -110},
            "You need more tickets for this booster. Get ticket bundles in the shop!", 46, L::SoftInk, false,
            "txtMoreTicketsMessage");
    engine::Button& shop =
        L::LabelledButton(panel, "BtnGoToShop", "button_green", {460, 150}, {0, -340}, "GO TO SHOP", "txtGoToShop");
    popup.btnGoToShop = &shop;
    L::OnClick(shop, popup, &UIGetMoreSkipAdTickets::OnGoToShop);
    return popup;
}

// Both signs fill the same root, and UIAdsButton::UpdateUI keeps one of them active at a time. The
// count is scaled from the badge: for 100 x 100 it gets a 100 x 60 box centred at (35, -30), the
// lower right, with text of size 45.
UIAdsButton& BoosterPopupsBuilder::BuildAdsBadge(engine::GameObject& parent, Vector2 size, Vector2 offset) {
    engine::GameObject& root = L::Centred(parent, "UIAdsButton", size, offset);
    UIAdsButton& badge = root.AddComponent<UIAdsButton>();
    engine::GameObject& ads = L::Stretched(root, "PnlAds");
    L::Picture(ads, "play").RaycastTarget = false;
    engine::GameObject& ticket = L::Stretched(root, "PnlSkipTicket");
    L::Picture(ticket, "ticket").RaycastTarget = false;
    engine::GameObject& count = L::Centred(ticket, "TxtTicketCount", {size.x, size.y * 0.6f}, {size.x * 0.35f, -size.y * 0.3f});
    engine::Text& text = L::Label(count, "0", size.y * 0.45f, Color::White(), true);
    text.SetWordWrap(false);
    // Matches the state for zero tickets until the first UpdateUI.
    ticket.SetActive(false);
    badge.pnlAds = &ads;
    badge.pnlSkipTicket = &ticket;
    badge.txtTicketCount = &text;
    return badge;
}

// Coin has its own name and picture; any other id is built as a ticket counter, so a third kind of
// item needs a case in both conditionals.
UIItemCounter& BoosterPopupsBuilder::BuildItemCounter(engine::GameObject& parent, Design::ItemId itemId,
                                                      Vector2 offset) {
    engine::GameObject& root = L::Centred(parent, itemId == Design::ItemId::Coin ? "CoinCounter" : "TicketCounter",
                                          {360, 110}, offset);
    L::Picture(root, "toast", true).RaycastTarget = false;
    UIItemCounter& counter = root.AddComponent<UIItemCounter>();
    counter.itemId = itemId;
    // The icon is larger than the pill on purpose of layout: it spans x -210 to -90 and sticks out
    // 30 past the pill's left end at -180. The amount's box starts at exactly -90, so moving one
    // means moving the other.
    L::Icon(root, "ImgItem", itemId == Design::ItemId::Coin ? "coin" : "ticket", {120, 120}, {-150, 4});
    engine::GameObject& amount = L::Centred(root, "TxtAmount", {240, 90}, {30, 0});
    engine::Text& text = L::Label(amount, "0", 56, Color::White(), true);
    text.SetWordWrap(false);
    // Without wrapping, a long amount has to shrink to stay in its 240 units, down to size 30 at
    // the least.
    text.SetBestFit(true, 30, 56);
    counter.txtAmount = &text;
    return counter;
}

// Every measure follows from `size`. For 200 x 200 the icon's box is 160 x 130 and spans y -35 to
// 95, the name's box spans -99 to -49, and the name's text is 32 high, shrinking to 16 for long
// translations.
UIBoosterItem& BoosterPopupsBuilder::BuildBoosterItem(engine::GameObject& parent, Vector2 size, Vector2 offset) {
    engine::GameObject& root = L::Centred(parent, "UIBoosterItem", size, offset);
    UIBoosterItem& item = root.AddComponent<UIBoosterItem>();
    engine::GameObject& icon = L::Centred(root, "ImgIcon", {size.x * 0.8f, size.y * 0.65f}, {0, size.y * 0.15f});
    engine::Image& image = icon.AddComponent<engine::Image>();
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    engine::GameObject& name = L::Centred(root, "TxtName", {size.x, size.y * 0.25f}, {0, -size.y * 0.37f});
    engine::Text& label = L::Label(name, "", size.y * 0.16f, L::Ink, true);
    label.SetBestFit(true, size.y * 0.08f, size.y * 0.16f);
    item.imgIcon = &image;
    // The undo key is a starting value; the picture has no sprite at all until UpdateUI picks an
    // entry.
    item.txtName = &name.AddComponent<Corvend::LocalizedText>("txtBoosterUndo");
    // UpdateUI searches this table by booster id, so a new booster needs a row here before an item
    // can show it.
    item.configData = {
        {SkillButtonID::UNDO, engine::Sprite::Named("icon_undo"), "txtBoosterUndo"},
        {SkillButtonID::REROLL, engine::Sprite::Named("icon_reroll"), "txtBoosterReroll"},
        {SkillButtonID::ROTATE, engine::Sprite::Named("icon_rotate"), "txtBoosterRotate"},
        {SkillButtonID::BREAK, engine::Sprite::Named("icon_hammer"), "txtBoosterHammer"},
        {SkillButtonID::SHAKE, engine::Sprite::Named("icon_shake"), "txtBoosterShake"},
    };
    return item;
}

// The ids must match shop items in the design data. A booster without a row, such as UNDO, REROLL
// or SHAKE, makes UIButtonByBooster::Show return false, so it gets no bundle.
std::vector<UIButtonByBooster::ShopData> BoosterPopupsBuilder::BundleShopData() {
    return {{SkillButtonID::BREAK, "hammer"}, {SkillButtonID::ROTATE, "rotate_bundle"}};
}

// Has more rows than the shop table: Show reads a picture only after it has found a shop item, so
// the extra rows matter once their boosters get a bundle.
std::vector<UIButtonByBooster::VisualData> BoosterPopupsBuilder::BundleVisualData() {
    return {
        {SkillButtonID::UNDO, engine::Sprite::Named("icon_undo")},
        {SkillButtonID::REROLL, engine::Sprite::Named("icon_reroll")},
        {SkillButtonID::ROTATE, engine::Sprite::Named("icon_rotate")},
        {SkillButtonID::BREAK, engine::Sprite::Named("icon_hammer")},
        {SkillButtonID::SHAKE, engine::Sprite::Named("icon_shake")},
    };
}
