/*
 * Builds and finds the overlay that the local store and ads draw on. Of looks through the roots of
 * the persistent scene and, when none carries the component, makes the canvas and its three parts,
 * all of them hidden. The static calls go through Current to the part they need, and the two
 * Present calls pass it the callback for the player's answer. Without a runtime or the part
 * itself, that callback is told false at once.
 */
#include "shop/ui/ShopOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupLayout.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UIStoreSheet.h"
#include "shop/ui/UITestAd.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

constexpr Color AdBackdrop = Color::FromRgba8(0x10, 0x14, 0x26);
constexpr Color TestTag = Color::FromRgba8(0xF5, 0xB7, 0x31);
constexpr float BannerHeight = 110;

// Binds a text to its ShopTexts key and returns it, so the call can wrap the one that makes the
// text.
engine::Text& Keyed(engine::Text& text, const std::string& key) {
    ShopTexts::Bind(text, key);
    return text;
}

GameObject& BuildBanner(GameObject& root) {
    GameObject& strip = L::Centred(root, "TestBanner", {1080, BannerHeight}, {0, 0});
    engine::Transform& t = strip.GetTransform();
    // Anchored to both bottom corners with a width delta of 0, the strip is as wide as its parent
    // at any size; only the height of 110 remains of the size given above.
    t.SetAnchors({0, 0}, {1, 0});
    t.SetPivot({0.5f, 0});
    t.SetSizeDelta({0, BannerHeight});
    t.SetAnchoredPosition({0, 0});
    // The strip catches taps itself, so they do not reach what lies under it.
    L::Fill(strip, Color::FromRgba8(0xF4, 0xF5, 0xFA)).RaycastTarget = true;
    GameObject& tag = L::Centred(strip, "Tag", {150, 56}, {-420, 0});
    L::Picture(tag, "panel", true).SetColor(TestTag);
    tag.GetComponent<engine::Image>()->RaycastTarget = false;
    L::Caption(tag, "Label", {130, 50}, {0, 2}, "TEST AD", 28, L::Ink, true, "txtTestAd_Tag");
    L::Caption(strip, "TxtBanner", {700, 80}, {110, 0}, "Banner ad of the local ad service", 36, L::SoftInk, false,
               "txtTestAd_Banner");
    strip.SetActive(false);
    return strip;
}

UIStoreSheet& BuildSheet(GameObject& root) {
    GameObject& sheetRoot = L::Stretched(root, "UIStoreSheet");
    L::Fill(sheetRoot, {0, 0, 0, 0.55f});
    UIStoreSheet& sheet = sheetRoot.AddComponent<UIStoreSheet>();
    GameObject& panel = L::Centred(sheetRoot, "PnlSheet", {1080, 760}, {0, 0});
    engine::Transform& t = panel.GetTransform();
    t.SetAnchors({0.5f, 0}, {0.5f, 0});
    t.SetPivot({0.5f, 0});
    // The lowest 40 units of the panel lie below the screen's edge. Of its 760 units those from 40
    // to 760 stay visible; their middle at 400 is 20 above the panel's own at 380, which gives
    // `mid`.
    t.SetAnchoredPosition({0, -40});
    L::Picture(panel, "panel", true);
    // Centres below are from the middle of the panel's visible part.
    const float mid = 20;
    GameObject& grip = L::Centred(panel, "Grip", {140, 12}, {0, mid + 330});
    L::Fill(grip, Color::FromRgba8(0xC8, 0xCC, 0xDA)).RaycastTarget = false;
    L::Caption(panel, "TxtStore", {900, 50}, {0, mid + 270}, "Local store", 34, L::SoftInk, true, "txtStoreSheet_Store");
    // Title and price start empty and are handed to the sheet, which learns the product in
    // Present.
    sheet.txtTitle = &L::Caption(panel, "TxtTitle", {900, 110}, {0, mid + 175}, "", 54, L::Ink, true);
    sheet.txtPrice = &L::Caption(panel, "TxtPrice", {900, 70}, {0, mid + 90}, "", 50, L::Accent, true);
    L::Caption(panel, "TxtNote", {900, 90}, {0, mid + 10}, "A test purchase on this device: no money is charged.", 32,
               L::SoftInk, false, "txtStoreSheet_Note");
    engine::Button& buy = L::WideButton(panel, "BtnSheetBuy", "button_green", {900, 140}, {0, mid - 120}, "BUY",
                                        "txtStoreSheet_Buy");
    engine::Button& cancel = L::WideButton(panel, "BtnSheetCancel", "button_grey", {900, 120}, {0, mid - 270}, "CANCEL",
                                           "txtStoreSheet_Cancel");
    L::OnClick(buy, sheet, &UIStoreSheet::OnBuy);
    L::OnClick(cancel, sheet, &UIStoreSheet::OnCancel);
    sheet.btnBuy = &buy;
    sheet.btnCancel = &cancel;
    sheetRoot.SetActive(false);
    return sheet;
}

UITestAd& BuildAd(GameObject& root) {
    GameObject& adRoot = L::Stretched(root, "UITestAd");
    L::Fill(adRoot, AdBackdrop);
    UITestAd& ad = adRoot.AddComponent<UITestAd>();
    GameObject& tag = L::Centred(adRoot, "Tag", {300, 90}, {0, 560});
    L::Picture(tag, "panel", true).SetColor(TestTag);
    tag.GetComponent<engine::Image>()->RaycastTarget = false;
    L::Caption(tag, "Label", {280, 80}, {0, 3}, "TEST AD", 48, L::Ink, true, "txtTestAd_Tag");
    ad.txtFormat = &L::Caption(adRoot, "TxtFormat", {900, 100}, {0, 420}, "", 72, Color::White(), true);

    GameObject& card = L::Card(adRoot, "PnlCard", {860, 560}, {0, 40});
    const char* blocks[] = {"block_1", "block_3", "block_5", "block_2", "block_4", "block_6"};
    // The icons are 110 wide and 110 apart, so they touch: the centres run from -275 to 275 and
    // the row is 660 wide, centred on the card.
    for (int i = 0; i < 6; ++i)
        L::Icon(card, "Block" + std::to_string(i), blocks[i], {110, 110}, {-275.f + 110.f * i, 150});
    Keyed(L::Caption(card, "TxtTitle", {780, 90}, {0, 10}, "This is a test ad", 56, L::Ink, true), "txtTestAd_Title");
    Keyed(L::Caption(card, "TxtBody", {780, 170}, {0, -150},
                     "The local ad service shows it where a real ad would be. Nothing is tracked.", 36, L::SoftInk,
                     false),
          "txtTestAd_Body");

    ad.txtCountdown = &L::Caption(adRoot, "TxtCountdown", {900, 80}, {0, -360}, "", 46, Color::White(), true);
    engine::Button& close = L::IconButton(adRoot, "BtnCloseAd", "close", {140, 140}, {420, 850});
    L::OnClick(close, ad, &UITestAd::OnClose);
    // The ad starts without its close button; OnClose is already wired for when it appears.
    close.GetGameObject().SetActive(false);
    ad.btnClose = &close;
    adRoot.SetActive(false);
    return ad;
}

} // namespace

ShopOverlay& ShopOverlay::Of(engine::Runtime& runtime) {
    // Looking in the persistent scene first keeps one overlay across scene loads: a second call
    // returns the one made before.
    engine::Scene& kept = runtime.Scenes().PersistentScene();
    for (const auto& root : kept.Roots())
        if (ShopOverlay* overlay = root->GetComponent<ShopOverlay>()) return *overlay;
    GameObject& root = kept.CreateObject("ShopOverlay");
    root.AddComponent<engine::Canvas>().SetSortOrder(SortOrder);
    ShopOverlay& overlay = root.AddComponent<ShopOverlay>();
    // The overlay holds its parts weakly; they live as objects under `root`.
    overlay.banner = &BuildBanner(root);
    overlay.sheet = &BuildSheet(root);
    overlay.ad = &BuildAd(root);
    return overlay;
}

ShopOverlay* ShopOverlay::Current() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? &Of(*runtime) : nullptr;
}

void ShopOverlay::PresentSheet(const sdk::StoreSdk::Product& product, std::function<void(bool approved)> decide) {
    ShopOverlay* overlay = Current();
    UIStoreSheet* sheet = overlay != nullptr ? overlay->sheet.Get() : nullptr;
    if (sheet == nullptr) {
        // No game to draw over: nothing can be approved.
        if (decide) decide(false);
        return;
    }
    sheet->Present(product, std::move(decide));
}

void ShopOverlay::PresentAd(const sdk::LocalAdMediation::Presentation& presentation,
                            std::function<void(bool rewarded)> close) {
    ShopOverlay* overlay = Current();
    UITestAd* ad = overlay != nullptr ? overlay->ad.Get() : nullptr;
    if (ad == nullptr) {
        // With no ad on screen there is nothing to reward, so the caller hears false right away
        // instead of waiting.
        if (close) close(false);
        return;
    }
    ad->Present(presentation, std::move(close));
}

void ShopOverlay::ShowBanner(bool shown) {
    ShopOverlay* overlay = Current();
    // Without a runtime this does nothing. With one, Current makes a missing overlay, so even a
    // call to hide the banner can build it.
    if (GameObject* strip = overlay != nullptr ? overlay->banner.Get() : nullptr) strip->SetActive(shown);
}
