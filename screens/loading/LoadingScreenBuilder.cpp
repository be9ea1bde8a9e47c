#include "screens/loading/LoadingScreenBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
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

engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& text, float size, Vector2 offset,
                       Color color, bool bold, const std::string& key = {}) {
    GameObject& object = PopupLayout::Centred(parent, name, {1000, size * 1.6f}, offset);
    engine::Text& label = PopupLayout::Label(object, text, size, color, bold);
    label.RaycastTarget = false;
    if (!key.empty()) object.AddComponent<Corvend::LocalizedText>(key);
    return label;
}

void Block(GameObject& parent, int colour, Vector2 offset, float size) {
    GameObject& cell = PopupLayout::Centred(parent, "Block", {size, size}, offset);
    engine::Image& image = PopupLayout::Picture(cell, "block_" + std::to_string(colour));
    image.RaycastTarget = false;
}

// A few of the game's shapes fitted together: the mark of the splash and the loading screen.
void BlockMark(GameObject& parent, Vector2 centre, float cell) {
    struct Cell {
        int X, Y, Colour;
    };
    static constexpr Cell Cells[] = {{-2, 1, 1}, {-1, 1, 1}, {-1, 0, 1}, {0, 0, 3}, {0, 1, 3},   {1, 1, 3},
                                     {1, 0, 5},  {2, 0, 5},  {2, -1, 5}, {2, 1, 6}, {-2, 0, 2}, {-2, -1, 2},
                                     {-1, -1, 2}, {0, -1, 4}, {1, -1, 4}};
    GameObject& mark = PopupLayout::Centred(parent, "BlockMark", {cell * 5, cell * 3}, centre);
    for (const Cell& c : Cells) Block(mark, c.Colour, {c.X * cell, c.Y * cell}, cell - 6);
}

GameObject& BuildSplash(GameObject& canvas) {
    GameObject& splash = PopupLayout::Stretched(canvas, "SplashScreen");
    PopupLayout::Fill(splash, SplashBackground);
    splash.AddComponent<engine::CanvasGroup>();
    BlockMark(splash, {0, 260}, 84);
    Caption(splash, "Studio", "CORVEND", 130, {0, -20}, Color::White(), true);
    Caption(splash, "Games", "G  A  M  E  S", 50, {0, -130}, Faint, false);
    Caption(splash, "Presents", "presents", 40, {0, -760}, Faint, false);
    return splash;
}

// The native ad's frame; the ad itself is laid out over it by the ad service.
GMAImmersiveAdAppLoaderPlacement& BuildNativeAd(GameObject& screen) {
    GameObject& frame = PopupLayout::Centred(screen, "ImmersiveAppLoader", {900, 620}, {0, -170});
    PopupLayout::Picture(frame, "panel", true).RaycastTarget = false;
    GameObject& badge = PopupLayout::Centred(frame, "Badge", {120, 56}, {-360, 264});
    PopupLayout::Fill(badge, Color::FromRgba8(0xF2, 0xA6, 0x3B)).RaycastTarget = false;
    GameObject& badgeText = PopupLayout::Stretched(badge, "Text");
    PopupLayout::Label(badgeText, "AD", 34, Color::White(), true).RaycastTarget = false;
    Caption(frame, "Sponsored", "Sponsored", 40, {0, 0}, PopupLayout::SoftInk, false);
    return frame.AddComponent<GMAImmersiveAdAppLoaderPlacement>();
}

engine::Slider& BuildBar(GameObject& panel) {
    return PopupLayout::ProgressBar(panel, "LoadingBar", {840, 64}, {0, -40}, {820, 44});
}

} // namespace

LoadingScreenParts BuildLoadingScreen(GameObject& canvas, float maxLoadingTime, const std::string& homeScene) {
    LoadingScreenParts parts;

    GameObject& screen = PopupLayout::Stretched(canvas, "LoadingScreen");
    PopupLayout::Picture(screen, "Background1").PreserveAspect = false;
    BlockMark(screen, {0, 640}, 92);
    Caption(screen, "Title", "TILVARO", 150, {0, 380}, Color::White(), true);
    Caption(screen, "Subtitle", "BLOCK PUZZLE", 56, {0, 250}, CaptionInk, false);
    parts.NativeAd = &BuildNativeAd(screen);

    GameObject& panel = PopupLayout::Centred(screen, "PnlLoadingBar", {900, 200}, {0, -640});
    Caption(panel, "Caption", "Loading...", 48, {0, 50}, CaptionInk, false, "txtLoading");
    parts.LoadingBar = &BuildBar(panel);
    parts.PnlLoadingBar = &panel;

    parts.BtnContinue = &PopupLayout::LabelledButton(screen, "BtnContinue", "button_green", {600, 170}, {0, -660},
                                                     "CONTINUE", "txtContinue");
    parts.BtnContinue->GetGameObject().SetActive(false);

    parts.VersionInfo = &Caption(screen, "VersionInfo", "", 34, {0, -935}, Faint, false);
    parts.LoadingScreen = &screen;
    parts.SplashScreen = &BuildSplash(canvas);

    // The controller wakes with its scene data in place.
    GameObject& object = canvas.CreateChild("LoadingController");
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
