/*
 * Builds the shop's screens and buttons in code and hands each finished widget to the component
 * that drives it. AddAll makes the shop and subscription screens and lists them with the manager;
 * the button builders are called separately. BuildShop first works out the height of every offer
 * from its design data, then stacks the cards in a scrolling list in the order of ShopItemIds.
 * Centres are given from the middle of the parent, with y upwards. Prices start empty and coupon
 * marks hidden, since both depend on the running game.
 */
#include "shop/ui/ShopScreensBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "play/boosterui/BoosterPopupsBuilder.h"
#include "play/boosterui/UIItemCounter.h"
#include "shell/popups/ItemSprites.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"
#include "shop/AdButtonHelper.h"
#include "shop/UIGreyscale.h"
#include "shop/ui/ButtonNoAds.h"
#include "shop/ui/ButtonShop.h"
#include "shop/ui/ButtonShopDiscount.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UICouponBonus.h"
#include "shop/ui/UINoAdsShopItem.h"
#include "shop/ui/UIShop.h"
#include "shop/ui/UIShopItem.h"
#include "shop/ui/UIShopItemSubscription.h"
#include "shop/ui/UISubscription.h"

#include <algorithm>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

// Its bottom stays above the banner strip along the screen's bottom edge.
constexpr Vector2 PanelSize{1010, 1720};
// The panel's middle is raised by 40, so its bottom edge lies at 40 - 860 = -820 from its parent's
// middle and its top edge at 900.
constexpr Vector2 PanelOffset{0, 40};
constexpr float CardWidth = 920;
// A badge is centred 30 above its card's top edge and is 68 high, so it reaches 64 up; the gap of
// 76 keeps it 12 clear of the card above. Change these numbers together.
constexpr float CardGap = 76;
constexpr float SubscriptionHeight = 300;
constexpr int BadgesPerOffer = 3;
// Description characters that fit one line of an offer.
constexpr size_t LineLength = 24;
constexpr float LineHeight = 38;
constexpr Color Sticker = Color::FromRgba8(0xE8, 0x3F, 0x6F);

engine::Text& Left(engine::Text& text) {
    text.SetAlignment(engine::HorizontalAlignment::Left, text.Vertical());
    return text;
}

// Gives null without loaded design data. The builders accept a null item: its card is sized for
// three lines, titled with the id and given a "shop/" icon.
const Design::ShopItem* Designed(const std::string& id) {
    Design::DesignData* design = Design::DesignData::Instance();
    return design != nullptr ? design->GetShopItemById(id) : nullptr;
}

// Tall enough for the item's descriptions as they wrap; at least the icon's height.
float OfferHeight(const Design::ShopItem* item) {
    size_t lines = 3;
    if (item != nullptr) {
        lines = 0;
        // Rounds up to whole lines: 50 characters give (50 + 23) / 24 = 3, and an empty
        // description still takes one. This is an estimate by character count, so LineLength has
        // to follow the width and font size of the description box.
        for (const std::string& description : item->Descriptions)
            lines += std::max<size_t>(1, (description.size() + LineLength - 1) / LineLength);
    }
    // Three lines need 124 + 114 = 238 and get the minimum of 260; four need 276 and set the
    // height themselves.
    return std::max(260.f, 124 + LineHeight * static_cast<float>(lines));
}

// True for an item whose single reward can be shown as a number under the icon. Bundles, ad
// removal, score multipliers, items without rewards and a null item all give false.
bool OneCountableReward(const Design::ShopItem* item) {
    return item != nullptr && item->ItemsReward.size() == 1 && item->ItemsReward[0].Id != Design::ItemId::NoAds &&
           item->ItemsReward[0].Id != Design::ItemId::ScoreMultiplier;
}

// The badges sit side by side over the card's top edge. Index 0, 1 and 2 give centres at -306, -8
// and 290; at 290 wide each they run from -451 to 435 on a card that spans -460 to 460.
UICouponBonus& BuildBadge(GameObject& card, int index, float top) {
    GameObject& root = L::Centred(card, "UICouponBonus" + std::to_string(index), {290, 68},
                                  {-306 + 298.f * static_cast<float>(index), top + 30});
    L::Picture(root, "panel", true).SetColor(Sticker);
    root.GetComponent<engine::Image>()->RaycastTarget = false;
    UICouponBonus& badge = root.AddComponent<UICouponBonus>();
    // The icon takes its native size; the holder's scale fits it to the badge.
    GameObject& holder = L::Centred(root, "Icon", {0, 0}, {-114, 0});
    holder.GetTransform().SetLocalScale({0.38f, 0.38f, 1});
    engine::Image& icon = holder.AddComponent<engine::Image>();
    icon.PreserveAspect = true;
    icon.RaycastTarget = false;
    badge.imgIcon = &icon;
    engine::Text& value = Left(L::Caption(root, "TxtValue", {96, 56}, {-37, 1}, "+0", 34, Color::White(), true));
    value.SetWordWrap(false);
    badge.txtValue = &value;
    engine::Text& name = L::Caption(root, "TxtName", {124, 50}, {78, 1}, "", 26, Color::White(), true);
    name.SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle);
    name.SetWordWrap(false);
    badge.txtName = &name;
    const std::shared_ptr<const ItemSprites> sprites = ItemSprites::Shared();
    // The badge gets an entry for each of these ids. Without the shared sprites the entries are
    // still made, with an empty sprite.
    for (Design::ItemId id : {Design::ItemId::SkipAdTicket, Design::ItemId::BoosterUndo, Design::ItemId::BoosterReroll,
                              Design::ItemId::BoosterRotate, Design::ItemId::BoosterBreak, Design::ItemId::BoosterShake,
                              Design::ItemId::Coin, Design::ItemId::Heart, Design::ItemId::DiscountPrice})
        badge.visualData.push_back({id, sprites ? sprites->GetSpriteById(static_cast<int>(id)) : engine::Sprite{}});
    root.SetActive(false);
    return badge;
}

// Offer must be UIShopItem or derive from it, as the cast for the buy handler needs. The card has
// three columns: the icon around x = -335, the texts around -20 and the price around 315.
template <class Offer>
Offer& BuildOffer(GameObject& content, const std::string& id, float height, float centreY) {
    const Design::ShopItem* item = Designed(id);
    GameObject& card = L::Card(content, "Offer_" + id, {CardWidth, height}, {0, centreY});
    Offer& offer = card.AddComponent<Offer>();
    offer.itemId = id;
    const float top = height / 2;

    // The design's own icon comes first; without one the id names the picture, such as
    // "shop/hammer".
    const std::string icon = item != nullptr && !item->Icon.empty() ? item->Icon : "shop/" + id;
    L::Icon(card, "ImgIcon", icon, {190, 190}, {-335, OneCountableReward(item) ? 24.f : 0.f});
    if (OneCountableReward(item)) {
        engine::Text& amount = L::TextBox(card, "TxtAmount", {200, 60}, {-335, -top + 48}, "", 38, L::Ink, true);
        amount.SetWordWrap(false);
        offer.txtAmounts.emplace_back(&amount);
    }
    engine::Text& title = Left(L::Caption(card, "TxtTitle", {400, 60}, {-20, top - 52},
                                          item != nullptr ? item->Title : id, 42, L::Ink, true));
    title.SetWordWrap(false);
    offer.txtTitle = &title;
    // The box grows with the card: at a height of 260 it is 150 tall and runs from 45 down to
    // -105. Top alignment keeps a short text close under the title.
    engine::Text& description =
        Left(L::Caption(card, "TxtDescription", {400, height - 110}, {-20, -30}, "", 32, L::SoftInk, false));
    description.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    offer.txtDescriptions.emplace_back(&description);

    engine::Button& buy = L::LabelledButton(card, "BtnBuy", "button_green", {250, 120}, {315, -12}, "");
    // Relies on LabelledButton naming its label child "Text"; a new name there has to be taken
    // over here.
    engine::Text& price = *buy.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    price.SetFontSize(44);
    price.SetWordWrap(false);
    price.SetBestFit(true, 24, 44);
    // The cast makes the offer's type match that of the UIShopItem member, whichever Offer is
    // built.
    L::OnClick(buy, static_cast<UIShopItem&>(offer), &UIShopItem::OnBuy);
    offer.btnBuy = &buy;
    offer.txtPrice = &price;

    GameObject& full = L::Centred(card, "PnlFullPrice", {250, 50}, {315, 80});
    engine::Text& fullText = L::Label(full, "", 34, Color::FromRgba8(0xE0, 0x30, 0x3F), true);
    fullText.SetWordWrap(false);
    // The strike is a plain bar, 150 wide whatever the length of the price. As a child of the
    // panel it shows and hides together with the text.
    GameObject& strike = L::Centred(full, "Strike", {150, 5}, {0, 0});
    L::Fill(strike, Color::FromRgba8(0xE0, 0x30, 0x3F)).RaycastTarget = false;
    full.SetActive(false);
    offer.pnlFullPrice = &full;
    offer.txtFullPrice = &fullText;

    // Has the same centre as the buy button, so only one of the two should show at a time; it
    // starts hidden.
    GameObject& purchased = L::Centred(card, "PnlPurchased", {250, 110}, {315, -12});
    L::Picture(purchased, "button_grey", true);
    purchased.GetComponent<engine::Image>()->RaycastTarget = false;
    engine::Text& owned = L::Caption(purchased, "TxtPurchased", {230, 90}, {0, 2}, "PURCHASED", 36, Color::White(), true,
                                     "txtShop_Purchased");
    owned.SetWordWrap(false);
    purchased.SetActive(false);
    offer.pnlPurchased = &purchased;

    for (int i = 0; i < BadgesPerOffer; ++i) offer.couponBonuses.emplace_back(&BuildBadge(card, i, top));
    return offer;
}

UIShopItemSubscription& BuildSubscriptionOffer(GameObject& content, float centreY) {
    GameObject& card = L::Centred(content, "Offer_Subscription", {CardWidth, SubscriptionHeight}, {0, centreY});
    L::Picture(card, "panel", true).SetColor(L::Accent);
    // The whole card is the button, so a tap on any free part of it runs OnBuy.
    engine::Button& buy = card.AddComponent<engine::Button>();
    UIShopItemSubscription& offer = card.AddComponent<UIShopItemSubscription>();
    offer.btnBuy = &buy;
    L::OnClick(buy, offer, &UIShopItemSubscription::OnBuy);
    L::Halo(card, {230, 230}, {-335, 0}).SetColor({1, 1, 1, 0.18f});
    L::Icon(card, "ImgIcon", "shop/subscription", {190, 190}, {-335, 0});
    engine::Text& title = Left(L::Caption(card, "TxtTitle", {400, 60}, {-20, 98}, "SUBSCRIPTION", 42, Color::White(),
                                          true, "txtShop_Subscription"));
    title.SetWordWrap(false);
    engine::Text& line = Left(L::Caption(card, "TxtDescription", {400, 150}, {-20, -26},
                                         "Every day: score x2, a day without ads and free boosters", 32,
                                         Color::White(), false, "txtShop_SubscriptionLine"));
    line.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);

    GameObject& price = L::Centred(card, "BtnPrice", {250, 120}, {315, 10});
    // Looks like a button but is only a picture; with its raycast off, a tap on it goes to the
    // card's own button.
    L::Picture(price, "button_green", true).RaycastTarget = false;
    engine::Text& priceText = L::Caption(price, "TxtPrice", {220, 100}, {0, 4}, "", 44, Color::White(), true);
    priceText.SetWordWrap(false);
    L::Caption(price, "TxtPerWeek", {250, 40}, {0, -90}, "per week", 28, Color::White(), false, "txtShop_PerWeek");
    offer.btnPrice = &price;
    offer.txtPrice = &priceText;

    GameObject& active = L::Centred(card, "TxtActivated", {250, 110}, {315, 0});
    L::Picture(active, "panel", true).SetColor(Color::FromRgba8(0x2F, 0xB8, 0x6B));
    active.GetComponent<engine::Image>()->RaycastTarget = false;
    L::Caption(active, "Label", {230, 90}, {0, 2}, "ACTIVE", 40, Color::White(), true, "txtShop_Active");
    active.SetActive(false);
    offer.txtActivated = &active;
    return offer;
}

// The shop's coins and tickets, and the coupon in use.
void BuildTopRow(GameObject& panel, UIShop& shop) {
    // This is 860 - 180 = 680 above the panel's middle. The 100-high coupon panel then ends at
    // 630, clear of the list, whose top edge is at 590.
    const float y = PanelSize.y / 2 - 180;
    shop.itemCounters.emplace_back(&BoosterPopupsBuilder::BuildItemCounter(panel, Design::ItemId::Coin, {-270, y}));
    shop.itemCounters.emplace_back(&BoosterPopupsBuilder::BuildItemCounter(panel, Design::ItemId::SkipAdTicket, {110, y}));
    GameObject& coupon = L::Centred(panel, "PnlCoupon", {200, 100}, {385, y});
    engine::Image& image = L::Picture(coupon, "coupons/discount_40");
    image.RaycastTarget = false;
    shop.pnlCoupon = &coupon;
    shop.imgCoupon = &image;
    coupon.SetActive(false);
}

} // namespace

// The order here is the order of the cards from top to bottom, below the subscription. The list is
// made once and lives as long as the program, so the returned reference stays valid.
const std::vector<std::string>& ShopScreensBuilder::ShopItemIds() {
    static const std::vector<std::string> ids{"no_ads",         "rewards_master",    "score_madness",
                                              "hammer",         "rotate_bundle",     "high_roller",
                                              "small_skip_bundle", "big_skip_bundle", "huge_skip_bundle"};
    return ids;
}

ShopScreensBuilder::Parts ShopScreensBuilder::AddAll(UIManager& manager, GameObject& popups) {
    Parts parts;
    parts.Shop = &BuildShop(popups);
    parts.Subscription = &BuildSubscription(popups);
    manager.uiGroups.emplace_back(parts.Shop);
    manager.uiGroups.emplace_back(parts.Subscription);
    return parts;
}

UIShop& ShopScreensBuilder::BuildShop(GameObject& parent) {
    // The cast picks the overload of Hide that takes no arguments.
    auto framed = L::FramedScreen<UIShop>(parent, "UIShop", PanelSize, PanelOffset, "SHOP", "txtShop_Title",
                                          static_cast<void (UIShop::*)()>(&UIShop::Hide));
    UIShop& shop = framed.Screen;
    BuildTopRow(framed.Panel, shop);

    constexpr Vector2 ViewSize{960, PanelSize.y - 300};
    // The list is 1720 - 300 = 1420 high and its centre is at -860 + 710 + 30 = -120. It ends 30
    // above the panel's bottom and leaves the upper 270 for the title and the counters.
    GameObject& viewport = L::Centred(framed.Panel, "Viewport", ViewSize, {0, -PanelSize.y / 2 + ViewSize.y / 2 + 30});
    L::Fill(viewport, Color::Clear());
    viewport.AddComponent<engine::Mask>();
    engine::ScrollView& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.Horizontal = false;
    scroll.Vertical = true;
    scroll.Movement = engine::ScrollView::MovementType::Clamped;
    scroll.Viewport = &viewport;
    shop.scrollRect = &scroll;

    // Index 0 is the subscription, so the offer with index i has its height at i + 1. All heights
    // are needed before the first card is made, because each centre depends on the total.
    std::vector<float> heights{SubscriptionHeight};
    for (const std::string& id : ShopItemIds()) heights.push_back(OfferHeight(Designed(id)));
    // Room above the first offer for its coupon badges.
    float total = CardGap / 2;
    for (float height : heights) total += height + CardGap;
    GameObject& content = viewport.CreateChild("Content");
    engine::Transform& t = content.GetTransform();
    // With anchor and pivot at the top centre, the content hangs from the viewport's upper edge:
    // position 0 shows the first card, and extra height extends downwards.
    t.SetAnchors({0.5f, 1}, {0.5f, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta({CardWidth, total});
    t.SetAnchoredPosition({0, 0});
    scroll.Content = &content;

    // `top` is the distance from the content's upper edge to the next card's, while centres count
    // from the content's middle. With a total of T the 300-high subscription is centred at T/2 -
    // 38 - 150, and the next card starts at 38 + 300 + 76 = 414.
    float top = CardGap / 2;
    shop.subscriptionItems.emplace_back(&BuildSubscriptionOffer(content, total / 2 - top - SubscriptionHeight / 2));
    top += SubscriptionHeight + CardGap;
    for (size_t i = 0; i < ShopItemIds().size(); ++i) {
        const std::string& id = ShopItemIds()[i];
        const float height = heights[i + 1];
        const float centre = total / 2 - top - height / 2;
        if (id == "no_ads") shop.shopItems.emplace_back(&BuildOffer<UINoAdsShopItem>(content, id, height, centre));
        else shop.shopItems.emplace_back(&BuildOffer<UIShopItem>(content, id, height, centre));
        top += height + CardGap;
    }
    return shop;
}

UISubscription& ShopScreensBuilder::BuildSubscription(GameObject& parent) {
    constexpr Vector2 Size{940, 1300};
    auto framed = L::FramedScreen<UISubscription>(parent, "UISubscription", Size, {0, 0}, "SUBSCRIPTION",
                                                  "txtShop_Subscription", &UISubscription::OnClose);
    UISubscription& screen = framed.Screen;
    GameObject& panel = framed.Panel;
    L::Halo(panel, {250, 250}, {0, 395});
    L::Icon(panel, "ImgIcon", "shop/subscription", {210, 210}, {0, 395});
    L::Caption(panel, "TxtEveryDay", {800, 60}, {0, 235}, "Every day you get:", 44, L::Ink, true, "txtShop_EveryDay");

    for (int i = 0; i < 4; ++i) {
        // The cells are 190 wide and 210 apart: centres at -315, -105, 105 and 315, with 20
        // between neighbours.
        GameObject& cell = L::Card(panel, "Reward" + std::to_string(i), {190, 220}, {-315.f + 210.f * i, 70});
        engine::Image& icon = L::Icon(cell, "ImgItem", "coin", {120, 120}, {0, 30});
        engine::Text& amount = L::Caption(cell, "TxtAmount", {170, 60}, {0, -68}, "x1", 44, L::Ink, true);
        amount.SetWordWrap(false);
        screen.rewardCells.push_back({&cell, &icon, &amount});
    }

    // Makes a wide button with its label on the left and a price on the right. The button is the
    // return value; the price text comes back through the reference.
    auto buyButton = [&panel](const std::string& name, float y, const std::string& label, const std::string& key,
                              engine::Text*& price) -> engine::Button& {
        engine::Button& button = L::WideButton(panel, name, "button_green", {720, 140}, {0, y}, label, key);
        engine::GameObject& text = *button.GetGameObject().Find("Text");
        engine::Transform& t = text.GetTransform();
        // The label keeps the left 55 %, which is 396 of 720 and ends 36 right of the button's
        // middle; less 60 for margins it is 336 wide. The price box starts at 40, just past it.
        t.SetAnchors({0, 0}, {0.55f, 1});
        t.SetSizeDelta({-60, 0});
        t.SetAnchoredPosition({30, 0});
        Left(*text.GetComponent<engine::Text>());
        engine::Text& amount = L::Caption(button.GetGameObject(), "TxtPrice", {300, 110}, {190, 4}, "", 52,
                                          Color::White(), true);
        amount.SetWordWrap(false);
        amount.SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle);
        price = &amount;
        return button;
    };
    engine::Text* weeklyPrice = nullptr;
    engine::Text* monthlyPrice = nullptr;
    engine::Button& weekly = buyButton("BtnWeekly", -145, "WEEKLY", "txtShop_Weekly", weeklyPrice);
    engine::Button& monthly = buyButton("BtnMonthly", -310, "MONTHLY", "txtShop_Monthly", monthlyPrice);
    L::OnClick(weekly, screen, &UISubscription::OnBuySubscriptionWeekly);
    L::OnClick(monthly, screen, &UISubscription::OnBuySubscriptionMonthly);
    screen.btnWeekly = &weekly;
    screen.btnMonthly = &monthly;
    screen.txtWeeklyPrice = weeklyPrice;
    screen.txtMonthlyPrice = monthlyPrice;

    // Centred between the two buy buttons and overlapping both, so it should show only while they
    // are hidden. It starts hidden itself.
    GameObject& active = L::Centred(panel, "TxtActivated", {720, 140}, {0, -225});
    L::Caption(active, "Label", {720, 140}, {0, 0}, "Your subscription is active!", 50,
               Color::FromRgba8(0x1F, 0x9A, 0x55), true, "txtShop_SubscriptionActive");
    active.SetActive(false);
    screen.txtActivated = &active;

    GameObject& android = L::Centred(panel, "PnlTermsAndroid", {820, 170}, {0, -500});
    L::Caption(android, "Terms", {820, 170}, {0, 0},
               "The subscription renews by itself through Google Play until you cancel it in your Google Play "
               "subscriptions, at least 24 hours before the period ends.",
               28, L::SoftInk, false, "txtShop_TermsAndroid");
    screen.pnlTermsAndroid = &android;
    GameObject& ios = L::Centred(panel, "PnlTermsIos", {820, 170}, {0, -500});
    L::Caption(ios, "Terms", {820, 170}, {0, 0}, "", 28, L::SoftInk, false);
    ios.SetActive(false);
    screen.pnlTermsIos = &ios;
    return screen;
}

ButtonShop& ShopScreensBuilder::BuildShopButton(GameObject& parent, Vector2 centre) {
    engine::Button& button = L::IconButton(parent, "BtnShop", "shop_button", {150, 150}, centre);
    button.TransitionMode = engine::Selectable::Transition::Scale;
    GameObject& object = button.GetGameObject();
    engine::Text& caption = L::Caption(object, "Label", {190, 46}, {0, -98}, "SHOP", 34, Color::White(), true,
                                       "txtShop_Button");
    caption.SetWordWrap(false);
    GameObject& coupon = L::Centred(object, "PnlCoupon", {120, 56}, {58, 66});
    L::Picture(coupon, "panel", true).SetColor(Sticker);
    coupon.GetComponent<engine::Image>()->RaycastTarget = false;
    // Sign and number are separate texts because ButtonShop::UpdateUI sets them one by one: "-" or
    // "+" here, a value such as "40%" beside it.
    engine::Text& type = L::TextBox(coupon, "TxtType", {30, 50}, {-38, 2}, "-", 32, Color::White(), true);
    engine::Text& value = L::Caption(coupon, "TxtValue", {80, 50}, {12, 2}, "", 32, Color::White(), true);
    value.SetWordWrap(false);
    coupon.SetActive(false);
    // Added to the button's own object, so ButtonShop::Awake finds the Button there even if
    // `button` is not set yet.
    ButtonShop& shop = object.AddComponent<ButtonShop>();
    shop.button = &button;
    shop.pnlCoupon = &coupon;
    shop.txtValue = &value;
    shop.txtType = &type;
    return shop;
}

ButtonNoAds& ShopScreensBuilder::BuildNoAdsButton(GameObject& parent, Vector2 centre) {
    engine::Button& button = L::IconButton(parent, "BtnNoAds", "no_ads", {150, 150}, centre);
    button.TransitionMode = engine::Selectable::Transition::Scale;
    engine::Text& caption = L::Caption(button.GetGameObject(), "Label", {190, 46}, {0, -98}, "NO ADS", 34,
                                       Color::White(), true, "txtShop_NoAdsButton");
    caption.SetWordWrap(false);
    // ButtonNoAds looks for the Button on its own object, so it has to be added to this one.
    return button.GetGameObject().AddComponent<ButtonNoAds>();
}

ButtonShopDiscount& ShopScreensBuilder::BuildShopDiscountButton(GameObject& parent, Vector2 centre) {
    engine::Button& button = L::IconButton(parent, "BtnShopDiscount", "discount", {150, 150}, centre);
    return button.GetGameObject().AddComponent<ButtonShopDiscount>();
}

void ShopScreensBuilder::MarkAdButton(GameObject& button) {
    UIGreyscale& grey = button.AddComponent<UIGreyscale>();
    AdButtonHelper& helper = button.AddComponent<AdButtonHelper>();
    helper.visualObjectsEffected.emplace_back(&grey);
    // A button already awake has looked without its visuals.
    if (button.ActiveInHierarchy()) helper.UpdateAdAvailableStatus();
}
