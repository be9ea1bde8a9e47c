/*
 * Builds the launch interface in code: the loading screen, then the splash, then the controller
 * that runs them. Small helpers make the captions, the splash, the ad card and the bar, and
 * BuildLoadingScreen collects the results in LoadingScreenParts. The same pointers are then wired
 * into the controller and returned to the caller. They are plain pointers to objects under the
 * canvas, usable while those objects exist.
 */
#include "screens/loading/LoadingScreenBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFill.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/ads/NativeAdCard.h"
#include "screens/ads/UINativeAdView.h"
#include "screens/home/HomeArt.h"
#include "screens/loading/LoadingController.h"
#include "shell/localization/LocalizedText.h"
#include "shell/popups/PopupLayout.h"
#include "shop/GMAImmersiveAdAppLoaderPlacement.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color SplashBackground = Color::FromRgba8(0x12, 0x16, 0x33);
const Color CaptionInk = Color::FromRgba8(0xD9, 0xDE, 0xFF);
const Color Faint = Color::FromRgba8(0xA9, 0xB0, 0xE0);

// Makes a text box 1000 wide and 1.6 times the text size high, so size 50 gives a height of 80.
// The label is no raycast target, so it does not catch taps. A non-empty key adds LocalizedText;
// without one the given text stays until other code changes it.
engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& text, float size, Vector2 offset,
                       Color color, bool bold, const std::string& key = {}) {
    GameObject& object = PopupLayout::Centred(parent, name, {1000, size * 1.6f}, offset);
    engine::Text& label = PopupLayout::Label(object, text, size, color, bold);
    label.RaycastTarget = false;
    if (!key.empty()) object.AddComponent<Corvend::LocalizedText>(key);
    return label;
}


GameObject& BuildSplash(GameObject& canvas) {
    GameObject& splash = PopupLayout::Stretched(canvas, "SplashScreen");
    // The splash covers the whole window, also beyond the layout on a wide one.
    splash.AddComponent<engine::ScreenFill>();
    PopupLayout::Fill(splash, SplashBackground);
    // LoadingController fades this group's alpha; without the group it would cut the splash off
    // after the same time.
    splash.AddComponent<engine::CanvasGroup>();
    HomeArt::BlockMark(splash, {0, 260}, 84);
    Caption(splash, "Studio", "CORVEND", 130, {0, -20}, Color::White(), true);
    Caption(splash, "Games", "G  A  M  E  S", 50, {0, -130}, Faint, false);
    Caption(splash, "Presents", "presents", 40, {0, -760}, Faint, false, "txtSplash_Presents");
    return splash;
}

// The native ad's card, as on the level map; the ad itself is laid out over it by the ad service.
GMAImmersiveAdAppLoaderPlacement& BuildNativeAd(GameObject& screen) {
    const NativeAdCard::Parts card = NativeAdCard::Build(screen, "ImmersiveAppLoader", {900, 620}, {0, -170});
    // The placement sits on the card's frame, so the controller's SetActive calls on the
    // placement's object switch the whole frame.
    GMAImmersiveAdAppLoaderPlacement& placement = card.Frame->AddComponent<GMAImmersiveAdAppLoaderPlacement>();
    card.View->appLoader = &placement;
    return placement;
}

engine::Slider& BuildBar(GameObject& panel) {
    // The two sizes differ by 20 in both directions, which leaves a margin of 10 on each side when
    // centred.
    return PopupLayout::ProgressBar(panel, "LoadingBar", {840, 64}, {0, -40}, {820, 44});
}

} // namespace

LoadingScreenParts BuildLoadingScreen(GameObject& canvas, float maxLoadingTime, const std::string& homeScene) {
    LoadingScreenParts parts;

    GameObject& screen = PopupLayout::Stretched(canvas, "LoadingScreen");
    // The picture stretches to the screen's shape instead of keeping its own proportions.
    PopupLayout::Picture(screen, "Background1").PreserveAspect = false;
    HomeArt::BlockMark(screen, {0, 640}, 92);
    Caption(screen, "Title", "TILVARO", 150, {0, 380}, Color::White(), true);
    Caption(screen, "Subtitle", "BLOCK PUZZLE", 56, {0, 250}, CaptionInk, false, "txtLogo_Subtitle");
    parts.NativeAd = &BuildNativeAd(screen);

    GameObject& panel = PopupLayout::Centred(screen, "PnlLoadingBar", {900, 200}, {0, -640});
    Caption(panel, "Caption", "Loading...", 48, {0, 50}, CaptionInk, false, "txtLoading");
    parts.LoadingBar = &BuildBar(panel);
    parts.PnlLoadingBar = &panel;

    // Stands almost where the bar's panel is, at -660 against -640, so FinalPhase hides the panel
    // before it shows the button.
    parts.BtnContinue = &PopupLayout::LabelledButton(screen, "BtnContinue", "button_green", {600, 170}, {0, -660},
                                                     "CONTINUE", "txtContinue");
    parts.BtnContinue->GetGameObject().SetActive(false);

    // Stays empty until the controller's ShowVersionAndStartMessaging fills it in.
    parts.VersionInfo = &Caption(screen, "VersionInfo", "", 34, {0, -935}, Faint, false);
    parts.LoadingScreen = &screen;
    parts.SplashScreen = &BuildSplash(canvas);

    // The controller wakes with its scene data in place.
    GameObject& object = canvas.CreateChild("LoadingController");
    // On an active object Awake would run as soon as the component is added, with the placement
    // and the button still unset: the ad card would not be hidden and the Continue tap would have
    // no listener. New fields that Awake or Start reads belong before the activation below.
    object.SetActive(false);
    Controller::LoadingController& controller = object.AddComponent<Controller::LoadingController>();
    controller.LoadingBar = parts.LoadingBar;
    controller.VersionInfo = parts.VersionInfo;
    controller.MaxLoadingTime = maxLoadingTime;
    controller.SplashScreen = parts.SplashScreen;
    controller.LoadingScreen = parts.LoadingScreen;
    controller.PnlLoadingBar = parts.PnlLoadingBar;
    controller.BtnContinue = parts.BtnContinue;
    controller.immersiveAppLoader = parts.NativeAd;
    controller.HomeSceneName = homeScene;
    object.SetActive(true);
    parts.Controller = &controller;
    return parts;
}
