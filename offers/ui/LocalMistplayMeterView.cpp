/*
 * Builds the meter sticker and the milestone screen in code and keeps them in step with the SDK
 * object's current view. Present is the way in: it finds the view in the persistent scene or has
 * Build make it, then Apply copies visibility and sticker position across. Build leaves both parts
 * hidden, so nothing shows until Apply says so. Taps travel the other way, through the weak
 * pointer that Apply stores.
 */
#include "offers/ui/LocalMistplayMeterView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "offers/ui/PartnerTexts.h"
#include "sdk/offers/LocalMistplay.h"
#include "shell/popups/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using L = PopupLayout;

namespace {
constexpr engine::Vector2 MilestonePanel{860, 900};

// The tap lambdas hold the view by plain reference. The weak check runs first, so that reference
// is not touched once the view is destroyed.
template <class Tap>
void OnTap(engine::Button& button, LocalMistplayMeterView& view, Tap tap) {
    L::Bind(button, [weak = engine::Weak<LocalMistplayMeterView>(&view), tap] {
        if (weak) tap();
    });
}
} // namespace

void LocalMistplayMeterView::Present(sdk::LocalMistplay& sdk) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return;
    // Inactive objects count too: a view that is switched off is reused instead of a second one
    // being built beside it.
    LocalMistplayMeterView* view = runtime->Scenes().PersistentScene().FindObjectOfType<LocalMistplayMeterView>(engine::Inactive::Include);
    if (view == nullptr) view = &Build(*runtime);
    view->Apply(sdk);
}

LocalMistplayMeterView& LocalMistplayMeterView::Build(engine::Runtime& runtime) {
    GameObject& root = runtime.Scenes().PersistentScene().CreateObject("LocalMistplayMeter");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>().SetSortOrder(SortOrder);
    LocalMistplayMeterView& view = root.AddComponent<LocalMistplayMeterView>();

    // The disc is raised by 17, half of the extra 34, so it fills the top of the sticker from -43
    // to 77. The pill, centred at -58, covers -78 to -38 and overlaps the disc's lower edge by 5.
    GameObject& sticker = L::Centred(root, "Sticker", {StickerSize, StickerSize + 34});
    // Anchored to the canvas's top left corner, which is where Apply measures the position from.
    sticker.GetTransform().SetAnchors({0, 1}, {0, 1});
    GameObject& disc = L::Centred(sticker, "Disc", {StickerSize, StickerSize}, {0, 17});
    L::Picture(disc, "mask_circle").SetColor(Color::FromRgba8(0x2F, 0x1C, 0x7A));
    engine::Button& tapMeter = disc.AddComponent<engine::Button>();
    tapMeter.TransitionMode = engine::Selectable::Transition::Scale;
    L::Icon(disc, "Icon", "loyalty_meter", {StickerSize - 24, StickerSize - 24}, {0, 0});
    GameObject& pill = L::Centred(sticker, "Pill", {StickerSize + 30, 40}, {0, -(StickerSize / 2) + 2});
    L::Picture(pill, "toast", true).RaycastTarget = false;
    L::Label(pill, PartnerTexts::Get("txtMistplay_Meter", "REWARDS"), 26, Color::White(), true).RaycastTarget = false;
    sticker.SetActive(false);
    view.sticker = &sticker;
    OnTap(tapMeter, view, [&view] {
        // The lock keeps the SDK object alive during the call; if it is already gone, the tap does
        // nothing.
        if (auto sdk = view.stand.lock()) sdk->TapMeter();
    });

    GameObject& screen = L::ModalRoot(root, "Milestone");
    GameObject& panel = L::Panel(screen, MilestonePanel);
    L::Header(panel, "MISTPLAY", "txtMistplay_Title");
    L::Halo(panel, {300, 300}, {0, 210});
    L::Icon(panel, "Icon", "loyalty_meter", {200, 200}, {0, 210});
    L::TextBox(panel, "TxtMilestone", {740, 230}, {0, -20},
               PartnerTexts::Get("txtMistplay_Milestone",
                                 "Play the games you love and earn real rewards. Install Mistplay to collect your boosters!"),
               42, L::SoftInk, false);
    engine::Button& later = L::LabelledButton(panel, "BtnLater", "button_grey", {330, 140}, {-190, -320},
                                              PartnerTexts::Get("txtMistplay_Later", "LATER"));
    engine::Button& install = L::LabelledButton(panel, "BtnInstall", "button_green", {330, 140}, {190, -320},
                                                PartnerTexts::Get("txtMistplay_Install", "INSTALL"));
    OnTap(later, view, [&view] {
        if (auto sdk = view.stand.lock()) sdk->TapLater();
    });
    OnTap(install, view, [&view] {
        if (auto sdk = view.stand.lock()) sdk->TapInstall();
    });
    screen.SetActive(false);
    view.milestone = &screen;
    root.SetActive(true);
    return view;
}

void LocalMistplayMeterView::Apply(sdk::LocalMistplay& sdk) {
    // Set again on each Present, so taps reach the object shown last.
    stand = sdk.weak_from_this();
    const sdk::LocalMistplay::View& shown = sdk.Current();
    if (GameObject* object = sticker.Get()) {
        engine::Vector2 size = GetTransform().Size();
        // Before its first frame the canvas has no size yet: the reference size stands in.
        if (size.x <= 0 || size.y <= 0) size = {1080, 1920};
        // StickerX and StickerY are percentages from the top left. On 1080 x 1920, 50 and 25 give
        // {540, -480}; y is negated because it grows upwards.
        object->GetTransform().SetAnchoredPosition({shown.StickerX / 100 * size.x, -shown.StickerY / 100 * size.y});
        object->SetActive(shown.MeterShown);
    }
    if (GameObject* object = milestone.Get()) object->SetActive(shown.MilestoneShown);
}
