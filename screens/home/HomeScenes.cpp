/*
 * Builds the widgets of the home scene and of the level-map scene and wires them together. Both
 * builders add the background, a stretched root and a HomeScreen on it, then bind the buttons to
 * that HomeScreen's handlers. Helpers make the pieces that need several objects, such as the daily
 * puzzle panel. What comes back is a set of plain pointers to the made parts. Order matters in
 * places: parts a component reads when it wakes have to be set before it does.
 */
#include "screens/home/HomeScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/ui/EventPopupsBuilder.h"
#include "offers/ui/PartnerOffersBuilder.h"
#include "play/daily/DailyPuzzleButton.h"
#include "shell/widgets/PnlWigetsContainer.h"
#include "screens/home/ButtonStarterPack.h"
#include "screens/home/ButtonVIPOffer.h"
#include "screens/home/GameBackgroundImage.h"
#include "screens/home/HomeArt.h"
#include "screens/home/HomeScreen.h"
#include "screens/home/HomeScreenExtended.h"
#include "screens/home/JourneyButton.h"
#include "screens/home/LevelNodeBuilder.h"
#include "screens/home/MoregamesButton.h"
#include "screens/home/UILevelNodeGroup.h"
#include "screens/home/UILevelNodeGroupWithAd.h"
#include "screens/home/UISelectMode.h"
#include "services/fiam/FIAMMenuButtonBuilder.h"
#include "shell/audio/SettingButton.h"
#include "shell/popups/PopupLayout.h"
#include "shell/input/UIBackKeyTarget.h"
#include "shop/ui/ShopScreensBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

namespace {

// A handler of the screen for a button; the screen may be gone before the button.
void Bind(engine::Button& button, HomeScreen& home, void (HomeScreen::*handler)()) {
    engine::Weak<HomeScreen> target = &home;
    // The handle is read at the tap, not at binding, so a tap after the screen is gone does
    // nothing.
    button.OnClick.Add([target, handler] {
        if (HomeScreen* screen = target.Get()) (screen->*handler)();
    });
}

GameBackgroundImage& Background(GameScenes::SceneParts& parts) {
    return parts.Background->AddComponent<GameBackgroundImage>();
}

// The journey button's second line: the next level, kept up to date by JourneyButton.
JourneyButton& LevelLine(engine::Button& button, float width, float y, float size) {
    engine::Text& text = HomeArt::Caption(button.GetGameObject(), "TxtProgress", "LVL: 1", size, {width, size * 1.4f},
                                          {0, y}, HomeArt::Cream, true);
    JourneyButton& journey = button.GetGameObject().AddComponent<JourneyButton>();
    journey.txtProgress = &text;
    return journey;
}

// Sets x to 0 as well as y, so call it before InsetLabel, which may shift the caption sideways. A
// button without a child named "Text" is left as it is.
void MoveCaption(engine::Button& button, float y) {
    if (GameObject* caption = button.GetGameObject().Find("Text"))
        caption->GetTransform().SetAnchoredPosition({0, y});
}

ButtonStarterPack& StarterPackButton(GameObject& parent) {
    // Mirrors the settings button: the same height, with x at -432 instead of 432.
    GameObject& object = L::Centred(parent, "BtnStarterPack", {170, 170}, {-HomeScenes::SettingsCentre.x, 846});
    L::Picture(object, "mask_circle").SetColor(HomeArt::Orange);
    object.AddComponent<engine::Button>();
    HomeArt::Picture(object, "Icon", "gem", {96, 96}, {0, 14});
    HomeArt::Caption(object, "Label", "STARTER PACK", 26, {170, 40}, {0, -50}, Color::White(), true,
                     "txtHome_StarterPack");
    // Starts empty and hangs below the plate: the plate ends 85 under its centre, while this line
    // is centred at 112.
    engine::Text& countdown = HomeArt::Caption(object, "TxtCountdown", "", 30, {220, 44}, {0, -112},
                                               Color::White(), true);
    ButtonStarterPack& button = object.AddComponent<ButtonStarterPack>();
    button.txtCountdown = &countdown;
    // Shown only by its check once the screen is up.
    object.SetActive(false);
    return button;
}

ButtonVIPOffer& VIPOfferButton(GameObject& parent) {
    GameObject& object = L::Centred(parent, "BtnVIPOffer", {150, 150}, {-HomeScenes::SettingsCentre.x, 660});
    L::Picture(object, "star");
    object.AddComponent<engine::Button>();
    ButtonVIPOffer& button = object.AddComponent<ButtonVIPOffer>();
    // Hidden at first like the starter pack; HomeScreen::OnEnable runs its check.
    object.SetActive(false);
    return button;
}

// Hands back two things: the component as the result and the button itself through `pressed`, for
// the caller to bind.
DailyPuzzleButton& DailyButton(GameObject& parent, engine::Button*& pressed) {
    GameObject& panel = L::Centred(parent, "PnlDailyPuzzle", {820, 320}, HomeScenes::DailyCentre);
    engine::Button& button =
        HomeArt::BigButton(panel, "BtnDailyPuzzle", "button", {820, 180}, {0, 50}, "DAILY PUZZLE", "txtHome_Daily", 64);
    button.GetGameObject().GetComponent<engine::Image>()->SetColor(HomeArt::Orange);
    // Won for today: dimmed but solid, so it does not read as broken.
    button.Colors.Disabled = {0.72f, 0.72f, 0.78f, 1};
    if (GameObject* shadow = panel.Find("BtnDailyPuzzleShadow"))
        shadow->GetComponent<engine::Image>()->SetColor(HomeArt::Shade);
    HomeArt::Picture(button.GetGameObject(), "ImgCalendar", "star", {92, 92}, {-330, 4});
    MoveCaption(button, 4);
    // The icon's right edge is at -330 + 46 = -284, and the caption starts at -410 + 150 = -260,
    // 24 units clear. On the right it ends at 350, short of the notify badge, which begins at 364.
    L::InsetLabel(button, 150, 60);

    // The badge overhangs the button: 392 + 28 = 420, 10 units past the right edge at 410.
    GameObject& notify = L::Centred(button.GetGameObject(), "ImgNotify", {56, 56}, {392, 74});
    L::Picture(notify, "mask_circle").SetColor(Color::FromRgba8(0xE0, 0x30, 0x3F));
    // The badge lies over the button's corner, so it must let taps through.
    notify.GetComponent<engine::Image>()->RaycastTarget = false;
    HomeArt::Caption(notify, "Mark", "!", 40, {56, 56}, {0, 2}, Color::White(), true);

    // The countdown under the button, shown only while today's puzzle is won;
    // its caption goes with it.
    GameObject& pill = L::Centred(panel, "TxtRefreshTime", {300, 80}, {0, -150});
    L::Picture(pill, "toast", true).RaycastTarget = false;
    // The object named TxtRefreshTime is the plate; the text that counts down is this label inside
    // it. The component is given the label.
    engine::Text& time = L::Label(pill, "00:00:00", 44, Color::White(), true);
    time.RaycastTarget = false;
    // In the panel this line is centred at -150 + 66 = -84 and its box ends at -59, just under the
    // button's shadow, which ends at -54.
    HomeArt::Caption(pill, "Caption", "Next puzzle in", 36, {600, 50}, {0, 66}, Color::White(), false,
                     "txtHome_NextPuzzle");
    pill.SetActive(false);

    // The component sits on the panel, which stays active, and not on the pill, which starts
    // switched off.
    DailyPuzzleButton& daily = panel.AddComponent<DailyPuzzleButton>();
    daily.pnlDailyPuzzle = &panel;
    daily.button = &button;
    daily.txtRefreshTime = &time;
    daily.imgNotify = &notify;
    pressed = &button;
    return daily;
}

// Where the external offers stand their widgets on this screen.
void OfferWidgetsContainer(GameObject& parent, Vector2 centre) {
    GameObject& object = L::Centred(parent, "PnlWidgetsContainer", HomeScenes::OfferWidgetsSize, centre);
    object.AddComponent<PnlWigetsContainer>().WidgetsRoot = &object;
}

} // namespace

// All four of the scene's parts (Background, Content, Manager and Popups) are used without a null
// check, so they must exist before this call.
HomeScenes::MainParts HomeScenes::BuildMainContent(GameScenes::SceneParts& parts) {
    // These pointers own nothing; they are good only while the scene's objects live.
    MainParts made;
    made.Background = &Background(parts);
    GameObject& root = L::Stretched(*parts.Content, "HomeScreen");
    HomeScreen& home = root.AddComponent<HomeScreen>();
    // Added here and not on the level map, so only this scene logs the arrival event.
    root.AddComponent<HomeScreenExtended>();
    made.Home = &home;

    made.Logo = &HomeArt::Logo(root, {0, 470});

    engine::Button& journey = HomeArt::BigButton(root, "BtnJourney", "button_green", {820, 250}, JourneyCentre,
                                                 "JOURNEY", "txtHome_Journey", 84);
    // Makes room for a second line: the caption goes 36 above the button's centre, and the level
    // line sits 58 below it.
    MoveCaption(journey, 36);
    made.Journey = &LevelLine(journey, 760, -58, 54);
    HomeArt::Picture(journey.GetGameObject(), "ImgPlay", "play", {130, 130}, {-318, 0});
    // Captions keep clear of the mode's mark on the left, and centre in what is left.
    L::InsetLabel(journey, 175, 40);
    // The level line needs the same inset as the caption to stay in line with it. The play picture
    // ends at -318 + 65 = -253 and both texts start at -410 + 175 = -235, 18 units clear.
    L::InsetLabel(journey, 175, 40, "TxtProgress");
    Bind(journey, home, &HomeScreen::GoToLevelMap);
    made.JourneyMapButton = &journey;

    engine::Button& classic = HomeArt::BigButton(root, "BtnClassic", "button_blue", {820, 200}, ClassicCentre,
                                                 "CLASSIC", "txtHome_Classic", 76);
    // A small shape of three blocks as the mode's mark.
    for (Vector2 cell : {Vector2{-356, 28}, Vector2{-304, 28}, Vector2{-304, -24}})
        HomeArt::Picture(classic.GetGameObject(), "ImgBlock", "block_3", {50, 50}, cell);
    // The right-hand blocks end at -304 + 25 = -279, and the caption starts at -410 + 160 = -250.
    L::InsetLabel(classic, 160, 40);
    Bind(classic, home, &HomeScreen::PlayMode9x9Normal);
    made.ClassicButton = &classic;

    made.Daily = &DailyButton(root, made.DailyButton);
    // DailyButton filled in made.DailyButton on the line above; before that call it is null.
    Bind(*made.DailyButton, home, &HomeScreen::OnDailyPuzzleButtonPressed);

    engine::Button& settings = L::IconButton(root, "BtnSettings", "settings", {150, 150}, SettingsCentre);
    settings.TransitionMode = engine::Selectable::Transition::Scale;
    made.Settings = &settings.GetGameObject().AddComponent<Corvend::SettingButton>();
    made.Settings->TargetButton = &settings;

    // Clear of the banner strip along the bottom edge.
    engine::Button& more = L::LabelledButton(root, "BtnMoreGames", "button_grey", {380, 110}, {0, -790},
                                             "MORE GAMES", "txtHome_MoreGames");
    // The caption's size is changed after the button is built; if no child has this name, it keeps
    // the size it was built with.
    if (GameObject* label = more.GetGameObject().Find("Text"))
        label->GetComponent<engine::Text>()->SetFontSize(40);
    made.MoreGames = &more.GetGameObject().AddComponent<MoregamesButton>();

    made.StarterPack = &StarterPackButton(root);
    made.VIPOffer = &VIPOfferButton(root);
    made.Shop = &ShopScreensBuilder::BuildShopButton(root, ShopCentre);
    made.NoAds = &ShopScreensBuilder::BuildNoAdsButton(root, NoAdsCentre);
    made.ShopDiscount = &ShopScreensBuilder::BuildShopDiscountButton(root, ShopCentre);
    // HomeScreen::OnEnable runs the checks of these two buttons through these fields. It skips an
    // unset one silently, so both must be set before the screen is enabled.
    home.btnStarterPack = made.StarterPack;
    home.btnVIPOffer = made.VIPOffer;
    OfferWidgetsContainer(root, MainWidgetsCentre);
    PartnerOffersBuilder::AddHomeButtons(root);
    // The buttons above belong to this screen's root, while the popups go on the scene's own popup
    // layer. The level map adds the popups and the highlight too, but not the buttons.
    PartnerOffersBuilder::AddHomePopups(*parts.Manager, *parts.Popups);
    PartnerOffersBuilder::AddHighlight(*parts.Manager, *parts.Popups);
    FIAMMenuButtonBuilder::BuildPanel(root, FIAMButtonsX, FIAMButtonsTop, FIAMButtonsHeight);
    EventPopupsBuilder::BuildHomeButtons(root, "home");
    return made;
}

// Needs the same four scene parts as BuildMainContent.
HomeScenes::LevelMapParts HomeScenes::BuildLevelMapContent(GameScenes::SceneParts& parts) {
    LevelMapParts made;
    made.Background = &Background(parts);
    GameObject& root = L::Stretched(*parts.Content, "LevelMap");
    // The same component as on the home scene, used here for its handlers. Its two offer buttons
    // stay unset, so OnEnable has nothing to check.
    HomeScreen& home = root.AddComponent<HomeScreen>();
    made.Home = &home;

    // Shadow and title carry the same key, so a change of language changes both and they still
    // match.
    HomeArt::Caption(root, "TitleShadow", "JOURNEY", 96, {700, 130}, {5, 841}, HomeArt::Shade, true,
                     "txtHome_Journey");
    HomeArt::Caption(root, "Title", "JOURNEY", 96, {700, 130}, {0, 846}, Color::White(), true, "txtHome_Journey");
    engine::Button& back = Corvend::UIBackKeyTarget::Mark(L::IconButton(root, "BtnHome", "home", {150, 150}, BackCentre));
    back.TransitionMode = engine::Selectable::Transition::Scale;
    // Both scenes' buttons go through HomeScreen, so the way back has the same touch gate as the
    // way in.
    Bind(back, home, &HomeScreen::GotoMainMenu);
    made.BackButton = &back;

    // Built closed: the screen shows its layouts when it wakes with them listed.
    GameObject& selectObject = L::Stretched(root, "UISelectMode");
    selectObject.SetActive(false);
    UISelectMode& select = selectObject.AddComponent<UISelectMode>();

    // Without the ad the nodes climb the screen; beside it they cross above it.
    const std::vector<Vector2> climb{{-170, -440}, {170, -180}, {-170, 80}, {170, 340}, {-170, 600}};
    // Each step climbs 260 units and swaps sides between -170 and 170. The lowest node is at -440,
    // above the play button, whose top is at -730 + 110 = -620.
    made.WithoutAd = &LevelNodeBuilder::BuildGroup(selectObject, "LayoutWithoutAd", climb, 210);
    const std::vector<Vector2> row{{-400, 400}, {-200, 490}, {0, 400}, {200, 490}, {400, 400}};
    // Both position lists hold five entries, in step with NodeCount; change all three together.
    made.WithAd = &LevelNodeBuilder::BuildGroupWithAd(selectObject, "LayoutWithAd", row, 160, {0, -160}, {920, 660});
    select.layouts.push_back({UISelectMode::LayoutType::WithAd, made.WithAd});
    select.layouts.push_back({UISelectMode::LayoutType::WithoutAd, made.WithoutAd});
    made.SelectMode = &select;

    engine::Button& play = HomeArt::BigButton(root, "BtnPlay", "button_green", {720, 220}, PlayCentre, "PLAY",
                                              "txtLevelMap_Play", 84);
    MoveCaption(play, 30);
    made.Journey = &LevelLine(play, 660, -56, 48);
    // Starts the journey level itself, unlike the home scene's journey button, which only opens
    // this map.
    Bind(play, home, &HomeScreen::PlayMode9x9Journey);
    made.PlayButton = &play;

    // Has to stay below both push_back calls: opened any earlier, UISelectMode would wake with
    // layouts missing from its list.
    selectObject.SetActive(true);
    OfferWidgetsContainer(root, LevelMapWidgetsCentre);
    PartnerOffersBuilder::AddHomePopups(*parts.Manager, *parts.Popups);
    PartnerOffersBuilder::AddHighlight(*parts.Manager, *parts.Popups);
    return made;
}
