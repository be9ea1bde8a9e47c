/*
 * Builds the run-end screens in code: win, game over, revive, pause, the gem popups and the daily
 * puzzle win. AddAll calls one Build function for each and hands the results to the manager.
 * Screens that differ little share a template, with compile-time branches for the parts one of
 * them has alone. Each function makes a framed panel, places the widgets on it, stores pointers to
 * those the screen updates later, and binds the buttons. Offsets run from the panel's centre with
 * y upwards, so most places are written as the top edge minus a distance; the win screens are
 * stacked by a PanelColumn instead.
 */
#include "screens/runend/RunEndBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/ItemId.h"
#include "offers/UIMisplayProgressBar.h"
#include "play/boosterui/BoosterPopupsBuilder.h"
#include "play/boosterui/UIItemCounter.h"
#include "play/daily/DailyPuzzleWinPopup.h"
#include "screens/ads/NativeAdCard.h"
#include "screens/runend/GameOver.h"
#include "screens/runend/GemsInfoScreen.h"
#include "screens/runend/PanelColumn.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/RunEndServices.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "screens/runend/UIGemTutorial.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"
#include "shell/input/UIBackKeyTarget.h"
#include "shop/GMAImmersiveAdPlacement.h"

#include <string>
#include <type_traits>
#include <utility>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

constexpr Vector2 WideSize{640, 150};
constexpr Vector2 HalfSize{300, 140};
constexpr Vector2 AdSize{820, 320};
// The ticket and coin counters sit in the dimmed band under the HUD's top bar,
// clear of its pause button and score.
constexpr float CountersY = 640;
// Height above the screen's centre at which the revive panels have their top edge. The counters at
// 640 need the room above it.
constexpr float PanelTopLimit = 500;

// Three stars over a soft light; the light spills a little below the row.
GameObject& Stars(GameObject& panel, float y, std::string_view sprite) {
    // The column overwrites `y` on the win screens; the daily popup keeps the one it passes.
    GameObject& row = L::Centred(panel, "Stars", {560, 280}, {0, y});
    L::Halo(row, {420, 300}, {0, 10});
    L::Icon(row, "StarLeft", sprite, {140, 140}, {-180, -20});
    L::Icon(row, "StarRight", sprite, {140, 140}, {180, -20});
    L::Icon(row, "StarCentre", sprite, {200, 200}, {0, 10});
    return row;
}

// Where an immersive ad is laid out: the ad card of every placement, which shows the ad when it comes,
// tagged with the screen its load results are reported for.
GameObject& AdFrame(GameObject& panel, Vector2 size, Vector2 offset, const char* screenId) {
    GameObject& frame = *NativeAdCard::Build(panel, "AdPlacement", size, offset).Frame;
    auto& slot = frame.AddComponent<GMAImmersiveAdPlacement>();
    slot._screenId = screenId;
    // The placement has no logger of its own here, so its events go out through the run-end
    // services.
    slot.LogEvent = [](const std::string& event) { RunEndServices::CallLogEvent(event); };
    return frame;
}

// The score of the run, large, under its label; `y` is the label's foot.
GameObject& ScoreBlock(GameObject& panel, float y, engine::Weak<engine::Text>& score) {
    // On the end screens `y` is 640 - 520 = 120, so the block is centred at 115 and reaches from
    // 210 down to 20.
    GameObject& block = L::Centred(panel, "Score", {760, 190}, {0, y - 5});
    L::Caption(block, "LblScore", {600, 60}, {0, 65}, "SCORE", 44, L::SoftInk, true, "txtRunEnd_Score");
    score = &L::Caption(block, "TxtScore", {760, 130}, {0, -25}, "0", 120, L::Ink, true);
    return block;
}

// A small card with a label on top and a value below; the value text is returned.
engine::Text& StatCard(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                       const std::string& label, const std::string& key) {
    // On a card 170 high the label is centred at 85 - 44 = 41 and the value at -22, so a card of
    // another height moves the label but not the value.
    GameObject& card = L::Card(parent, name, size, offset);
    L::Caption(card, "Label", {size.x - 30, 56}, {0, size.y / 2 - 44}, label, 38, L::SoftInk, true, key);
    return L::Caption(card, "Value", {size.x - 30, 80}, {0, -22}, "0", 62, L::Ink, true);
}

// The body both game-over screens share: the IQ medal, the score, the best
// score and best combo, then replay, home and share, bound to the screen.
template <class Screen>
void EndScreenBody(GameObject& panel, Vector2 size, Screen& screen) {
    // For the 1280 high panel this is 640, which puts the medal's centre at 640 - 260 = 380.
    const float top = size.y / 2;
    GameObject& medal = L::Centred(panel, "IqMedal", {290, 290}, {0, top - 260});
    L::Picture(medal, "mask_circle").SetColor(L::Gold);
    // Decorative pictures do not take touches, so they cannot swallow a press meant for something
    // else.
    medal.GetComponent<engine::Image>()->RaycastTarget = false;
    GameObject& inner = L::Centred(medal, "Inner", {240, 240});
    L::Picture(inner, "mask_circle").SetColor(L::Glow);
    inner.GetComponent<engine::Image>()->RaycastTarget = false;
    L::Caption(inner, "LblIQ", {200, 60}, {0, 58}, "IQ", 50, L::SoftInk, true, "txtRunEnd_IQ");
    // Until a run measures it (a bomb's end does not), the medal asks rather than saying 0.
    screen.txtIQ = &L::Caption(inner, "TxtIQ", {220, 110}, {0, -22}, "?", 96, L::Ink, true);

    ScoreBlock(panel, top - 520, screen.txtScore);
    screen.txtBestScore = &StatCard(panel, "CardBest", {360, 170}, {-195, top - 720}, "BEST", "txtRunEnd_Best");
    screen.txtBestCombo = &StatCard(panel, "CardCombo", {360, 170}, {195, top - 720}, "COMBO", "txtRunEnd_Combo");
    // Decided at compile time, because the other end screen is built from the same template and
    // need not have these members.
    if constexpr (std::is_same_v<Screen, UIGameOverNormalMode>) {
        // A run that beat the best turns the best's card gold, under its words; its label then says so.
        GameObject& card = *panel.Find("CardBest");
        GameObject& mark = L::Stretched(card, "NewBest");
        L::Picture(mark, "panel", true).SetColor(L::Gold);
        mark.GetComponent<engine::Image>()->RaycastTarget = false;
        // The mark is made after the card's label and value, so it is moved to the front of the
        // child list to be drawn behind them.
        mark.SetAsFirstSibling();
        mark.SetActive(false);
        screen.newBestMark = &mark;
        if (GameObject* label = card.Find("Label")) {
            screen.txtBestLabel = label->GetComponent<engine::Text>();
            // Between 24 and the card's usual 38, so that a longer wording shrinks to fit instead
            // of spilling over the card.
            screen.txtBestLabel->SetBestFit(true, 24, 38);
        }
    }

    // Replay takes a full row; home and share split the next one. At 170 to either side and 300
    // wide, the two leave a gap of 40 between them.
    L::OnClick(L::WideButton(panel, "BtnReplay", "button_green", WideSize, {0, top - 920}, "REPLAY",
                             "txtRunEnd_Replay", "replay"),
               screen, &Screen::OnReplayButtonPressed);
    // An end screen's way back is home.
    L::OnClick(Corvend::UIBackKeyTarget::Mark(L::WideButton(panel, "BtnHome", "button_blue", HalfSize, {-170, top - 1090}, "HOME", "txtRunEnd_Home")),
               screen, &Screen::OnHomeButtonPressed);
    L::OnClick(L::WideButton(panel, "BtnShare", "button_blue", HalfSize, {170, top - 1090}, "SHARE",
                             "txtRunEnd_Share"),
               screen, &Screen::OnShareButtonPressed);
}

template <class Screen>
Screen& BuildEndScreen(GameObject& parent, const std::string& name, const std::string& title,
                       const std::string& key) {
    const Vector2 size{900, 1280};
    auto [screen, panel, titleText] = L::FramedScreen<Screen>(parent, name, size, {0, 20}, title, key);
    EndScreenBody(panel, size, screen);
    return screen;
}

// The win screen's content, stacked so that a hidden meter or ad leaves no gap;
// the screen with an ad has the ad's place between the meter and the button.
template <class Screen>
Screen& BuildWinScreen(GameObject& parent, const std::string& name) {
    // Also true for UIWinWithAd itself, since a class counts as its own base in this test.
    constexpr bool withAd = std::is_base_of_v<UIWinWithAd, Screen>;
    // Built at its tallest; the column then hangs it from that top edge.
    const Vector2 size{900, withAd ? 1580.f : 1180.f};
    auto [screen, panel, title] =
        L::FramedScreen<Screen>(parent, name, size, {0, withAd ? 0.f : 20.f}, "LEVEL COMPLETE!", "txtWin_Title");
    PanelColumn& column = screen.Column;
    // Made while the panel still has its full height, because the constructor reads the top edge
    // from it: 20 + 1180 / 2 = 610 without the ad, 0 + 1580 / 2 = 790 with it. Resizing the panel
    // before this line would move the title.
    column = PanelColumn(panel, 80, 45);
    // The zero `y` passed to the items below is a placeholder that Restack replaces. The order of
    // the Add calls is the order on the panel.
    column.Add(Stars(panel, 0, "star_full"), 0);
    column.Add(ScoreBlock(panel, 0, screen.txtScore), 0);
    // The three cards share one row object, so the column treats them as a single item. Cards 250
    // wide at -270, 0 and 270 leave gaps of 20 and fill the 790 exactly.
    GameObject& cards = L::Centred(panel, "Cards", {790, 170});
    screen.txtBestScore = &StatCard(cards, "CardBest", {250, 170}, {-270, 0}, "BEST", "txtRunEnd_Best");
    screen.txtBestCombo = &StatCard(cards, "CardCombo", {250, 170}, {0, 0}, "COMBO", "txtRunEnd_Combo");
    screen.txtIQ = &StatCard(cards, "CardIQ", {250, 170}, {270, 0}, "IQ", "txtRunEnd_IQ");
    column.Add(cards, 15);
    // Comes back hidden, so at first the column gives it no room.
    UIMisplayProgressBar& meter = RunEndBuilder::BuildMisplayProgressBar(panel, 780, 0);
    screen.uiMisplayProgressBar = &meter;
    column.Add(meter.GetGameObject(), 20);
    if constexpr (withAd) {
        // Also hidden until there is something to show; whoever activates it has to restack the
        // column, or it stays where it was built.
        GameObject& ad = AdFrame(panel, AdSize, {0, 0}, "level_complete");
        ad.SetActive(false);
        screen.adPlacement = &ad;
        column.Add(ad, 25);
    }
    engine::Button& leave = L::WideButton(panel, withAd ? "BtnNext" : "BtnContinue", "button_green", WideSize, {0, 0},
                                          withAd ? "NEXT" : "CONTINUE",
                                          withAd ? "txtRunEnd_Next" : "txtRunEnd_Continue", withAd ? "play" : "");
    // Cast to UIWin because the handler is a member of that class, while `screen` may be a class
    // derived from it.
    L::OnClick(Corvend::UIBackKeyTarget::Mark(leave), static_cast<UIWin&>(screen), &UIWin::OnHomeButtonPressed);
    // The Next button comes later; its place is kept so the panel does not jump.
    column.Add(leave.GetGameObject(), 50, true);
    if constexpr (withAd) {
        screen.nextButton = &leave;
        // Hidden after its Add, which is harmless: the column looks at what is active when it
        // restacks, not when it is filled.
        leave.GetGameObject().SetActive(false);
    }
    // With the meter and ad hidden, the height is 80 + 280 + 190 + 15 + 170 + 50 + 150 + 45 = 980.
    // Showing the 150 high meter later adds 170, its gap of 20 included.
    column.Restack();
    // Over everything, while the meter moves.
    screen.pnlBlockInput = &L::InputBlocker(*panel.Parent());
    return screen;
}

// The countdown: a ring that empties around the seconds left.
void Countdown(GameObject& panel, RescueGame& screen, float diameter, float y) {
    // The sizes below are drawn for a ring of 330. A ring of 270 gives about 0.82, so the face
    // shrinks from 260 to about 213 and the digits from 150 to about 123.
    const float scale = diameter / 330;
    GameObject& ring = L::Centred(panel, "Countdown", {diameter, diameter}, {0, y});
    L::Picture(ring, "mask_circle").SetColor(L::CardFace);
    ring.GetComponent<engine::Image>()->RaycastTarget = false;
    GameObject& fill = L::Stretched(ring, "ImgTimeRemaining");
    engine::Image& fillImage = L::Picture(fill, "mask_circle");
    fillImage.SetColor(L::Gold);
    fillImage.RaycastTarget = false;
    fillImage.Type = engine::ImageType::Filled;
    fillImage.Fill = engine::FillMethod::Radial360;
    fillImage.FillOrigin = static_cast<int>(engine::Origin360::Top);
    // Filled anticlockwise from the top, so as the amount falls the gap opens at the top and grows
    // clockwise.
    fillImage.FillClockwise = false;
    fillImage.SetFillAmount(1);
    screen.imgTimeRemaining = &fillImage;
    // Covers the middle of the filled disc, so that just a rim of it shows: (330 - 260) / 2 = 35
    // wide at full size.
    GameObject& face = L::Centred(ring, "Face", {260 * scale, 260 * scale});
    L::Picture(face, "mask_circle").SetColor(Color::White());
    face.GetComponent<engine::Image>()->RaycastTarget = false;
    screen.txtRemainingTime =
        &L::Caption(face, "TxtRemainingTime", {220 * scale, 180 * scale}, {0, 0}, "5", 150 * scale, L::Ink, true);
}

// Where the revive offer's parts go, from the panel's top edge down.
struct RescueLayout {
    // The fields ending in Y are distances from the panel's top edge to a part's centre; Height,
    // Ring and DescriptionHeight are sizes. AdY is read just for the screen with an ad.
    float Height, Ring, RingY, DescriptionHeight, DescriptionY, AdY, ButtonsY;
};
// Without the ad, and with it: a smaller ring and a lower frame make room for the ad above the buttons.
constexpr RescueLayout PlainRescue{1240, 330, 300, 150, 580, 0, 760};
// Down the panel: ring 120 to 390, description 405 to 525, ad 545 to 835, first button from 860. A
// change to one number has to keep these ranges apart.
constexpr RescueLayout RescueWithAd{1410, 270, 255, 120, 465, 690, 935};

template <class Screen>
Screen& BuildRescueScreen(GameObject& parent, const std::string& name, const RescueLayout& at) {
    // The panel's top stays under the counters, whatever its height.
    const Vector2 size{900, at.Height};
    // The panel is placed by its centre: 500 - 1240 / 2 = -120 for the plain offer and 500 - 1410
    // / 2 = -205 with the ad, so both top edges come out at 500.
    auto [screen, panel, title] = L::FramedScreen<Screen>(parent, name, size, {0, PanelTopLimit - at.Height / 2},
                                                          "No more space!", "txtGameOver_gridfull",
                                                          &RescueGame::OnCloseButtonPressed);
    screen.txtTitle = &title;
    // The counters hang on the screen's root because they sit above the panel, not inside it.
    GameObject& root = *panel.Parent();
    for (auto [item, x] : {std::pair{Design::ItemId::SkipAdTicket, -230.f}, std::pair{Design::ItemId::Coin, 230.f}})
        screen.itemCounters.emplace_back(&BoosterPopupsBuilder::BuildItemCounter(root, item, {x, CountersY}));

    const float top = size.y / 2;
    Countdown(panel, screen, at.Ring, top - at.RingY);
    screen.txtDescription = &L::Caption(panel, "TxtDescription", {780, at.DescriptionHeight},
                                        {0, top - at.DescriptionY}, RescueGame::ShortDescription, 46, L::SoftInk,
                                        false);
    if constexpr (std::is_base_of_v<UIRescueGameWithAd, Screen>)
        screen._adPlacement = &AdFrame(panel, {AdSize.x, 290}, {0, top - at.AdY}, "retry");

    // The three buttons are placed from here, at 0, -180 and -350, so they move together when the
    // layout changes. In the plain offer the last one is centred 760 + 350 = 1110 down, which
    // leaves 75 below it on a panel of 1240.
    const float buttonsTop = top - at.ButtonsY;
    engine::Button& video = L::WideButton(panel, "BtnRescueWithAds", "button_green", WideSize, {0, buttonsTop},
                                          "REVIVE", "txtRescue_Revive", "play");
    // The cast to RescueGame lets one handler serve both offers, the one with the ad included.
    L::OnClick(video, static_cast<RescueGame&>(screen), &RescueGame::OnContinueWithWatchVideoButtonPressed);
    screen.btnRescueWithAds = &video;

    engine::Button& ticket = L::WideButton(panel, "BtnRescueWithTicket", "button_blue", WideSize,
                                           {0, buttonsTop - 180}, "REVIVE", "txtRescue_Revive", "ticket");
    // Centred 90 in from the button's right edge: 640 / 2 - 90 = 230.
    GameObject& price = L::Centred(ticket.GetGameObject(), "Price", {110, 84}, {WideSize.x / 2 - 90, 4});
    // The label keeps clear of the price, whatever the language makes of it.
    L::InsetLabel(ticket, WideSize.y * 0.56f + 50, 90 + 55 + 12);
    L::Picture(price, "toast", true).RaycastTarget = false;
    // The "1" is a placeholder; Show writes the configured price here each time the offer opens.
    screen.txtSkipAdTicketRequired =
        &L::Caption(price, "TxtSkipAdTicketRequired", {90, 70}, {0, 0}, "1", 52, Color::White(), true);
    L::OnClick(ticket, static_cast<RescueGame&>(screen), &RescueGame::OnContinueWithSkipAdTicketButtonPressed);
    screen.btnRescueWithTicket = &ticket;

    engine::Button& refuse = L::LabelledButton(panel, "BtnNoThanks", "button_grey", {420, 110},
                                               {0, buttonsTop - 350}, "No, thanks", "txtRescue_NoThanks");
    // The same handler as the frame's own close button, so both count as refusing the revive.
    L::OnClick(refuse, static_cast<RescueGame&>(screen), &RescueGame::OnCloseButtonPressed);
    return screen;
}

// The one button that closes a gem popup.
template <class Popup>
void GemPopupClose(GameObject& panel, float top, Popup& popup, const std::string& label, const std::string& key) {
    // The centre is 120 above the panel's bottom edge, which leaves 50 free under a button 140
    // high whatever the panel's height.
    engine::Button& close = L::WideButton(panel, "BtnClose", "button_green", {420, 140}, {0, -top + 120}, label, key);
    // Hide is bound through the base class, so the same code serves both popups.
    L::OnClick(Corvend::UIBackKeyTarget::Mark(close), static_cast<UIGroup&>(popup), &UIGroup::Hide);
    // GemPopup::Show locks and unlocks the button through this pointer; left unset, the button
    // would work from the moment the popup opens.
    popup.btnClose = &close;
}

} // namespace

// Builds each screen under `popups`, then registers it. A new screen needs its Build call, its
// field in Parts and its entry in the list below; without the last the manager is not told of it.
RunEndBuilder::Parts RunEndBuilder::AddAll(UIManager& manager, GameObject& popups) {
    Parts parts;
    parts.Win = &BuildWin(popups);
    parts.WinWithAd = &BuildWinWithAd(popups);
    parts.GameOverNormal = &BuildGameOverNormalMode(popups);
    parts.GameOverScreen = &BuildGameOver(popups);
    parts.Rescue = &BuildRescueGame(popups);
    parts.RescueWithAd = &BuildRescueGameWithAd(popups);
    parts.Pause = &BuildPauseGame(popups);
    parts.GemsInfo = &BuildGemsInfoScreen(popups);
    parts.GemTutorial = &BuildGemTutorial(popups);
    parts.DailyWin = &BuildDailyPuzzleWinPopup(popups);
    for (UIGroup* group : std::initializer_list<UIGroup*>{parts.Win, parts.WinWithAd, parts.GameOverNormal,
                                                          parts.GameOverScreen, parts.Rescue, parts.RescueWithAd,
                                                          parts.Pause, parts.GemsInfo, parts.GemTutorial,
                                                          parts.DailyWin})
        manager.uiGroups.emplace_back(group);
    return parts;
}

// Makes the meter card: an icon on the left, the caption and bar in the middle, the percentage on
// the right. The places are worked out from `width`, so the caller can choose it, as long as it
// stays well above the 340 kept for the icon and percentage.
UIMisplayProgressBar& RunEndBuilder::BuildMisplayProgressBar(GameObject& parent, float width, float offsetY) {
    constexpr Color MeterInk = L::Accent;
    GameObject& root = L::Card(parent, "UIMisplayProgressBar", {width, 150}, {0, offsetY});
    UIMisplayProgressBar& bar = root.AddComponent<UIMisplayProgressBar>();

    // Centre of the icon, 80 in from the left edge; -310 for a width of 780.
    const float left = -width / 2 + 80;
    GameObject& locked = L::Centred(root, "UnrevealIcon", {96, 96}, {left, 0});
    L::Picture(locked, "lock").RaycastTarget = false;
    GameObject& revealed = L::Centred(root, "MisplayIcon", {110, 110}, {left, 0});
    L::Picture(revealed, "loyalty_meter").RaycastTarget = false;
    // Lock and reward icon share one spot, and the meter starts out locked.
    revealed.SetActive(false);
    bar._unrevealIcon = &locked;
    bar._misplayIcon = &revealed;
    bar.MisplayIcon = "loyalty_meter";

    // For a width of 780 the track is 440 long and centred at -310 + 70 + 220 = -20, so it runs
    // from -240 to 200. The percentage then starts at 235.
    const float trackWidth = width - 340;
    const float trackX = left + 70 + trackWidth / 2;
    L::Caption(root, "LblMeter", {trackWidth, 44}, {trackX, 38}, "Rewards meter", 34, MeterInk, true,
               "txtRunEnd_Meter");
    // The inner size is 16 less than the track both ways, which leaves a rim of 8 around the fill.
    bar._progressBar = &L::ProgressBar(root, "Bar", {trackWidth, 48}, {trackX, -22}, {trackWidth - 16, 32});
    bar._txtPercent = &L::Caption(root, "TxtPercent", {130, 70}, {width / 2 - 90, -10}, "0%", 48, MeterInk, true);
    // Hidden until it has something to show, so that a stacked panel closes up over it.
    root.SetActive(false);
    return bar;
}

UIWin& RunEndBuilder::BuildWin(GameObject& parent) { return BuildWinScreen<UIWin>(parent, "UIWin"); }

UIWinWithAd& RunEndBuilder::BuildWinWithAd(GameObject& parent) {
    return BuildWinScreen<UIWinWithAd>(parent, "UIWinWithAd");
}

UIGameOverNormalMode& RunEndBuilder::BuildGameOverNormalMode(GameObject& parent) {
    return BuildEndScreen<UIGameOverNormalMode>(parent, "UIGameOverNormalMode", "GAME OVER",
                                                "txtGameOverScreen_Title");
}

GameOver& RunEndBuilder::BuildGameOver(GameObject& parent) {
    return BuildEndScreen<GameOver>(parent, "GameOver", "LEVEL FAILED", "txtGameOverScreen_LevelFailed");
}

RescueGame& RunEndBuilder::BuildRescueGame(GameObject& parent) {
    return BuildRescueScreen<RescueGame>(parent, "RescueGame", PlainRescue);
}

UIRescueGameWithAd& RunEndBuilder::BuildRescueGameWithAd(GameObject& parent) {
    return BuildRescueScreen<UIRescueGameWithAd>(parent, "UIRescueGameWithAd", RescueWithAd);
}

PauseGame& RunEndBuilder::BuildPauseGame(GameObject& parent) {
    const Vector2 size{820, 980};
    // The frame's close button gets the handler that shows no ad, unlike Resume below.
    auto [screen, panel, title] = L::FramedScreen<PauseGame>(parent, "PauseGame", size, {0, 0}, "PAUSED",
                                                             "txtPause_Title", &PauseGame::OnCloseButtonPressed);
    const float top = size.y / 2;
    L::Halo(panel, {300, 300}, {0, top - 250});
    L::Icon(panel, "ImgPause", "pause", {190, 190}, {0, top - 250});
    // The three buttons are 180 apart and 150 high, so 30 lies between them. The last one ends 850
    // + 75 = 925 down, 55 above the panel's foot.
    L::OnClick(L::WideButton(panel, "BtnResume", "button_green", WideSize, {0, top - 490}, "RESUME",
                             "txtPause_Resume", "play"),
               screen, &PauseGame::OnResumeButtonPressed);
    L::OnClick(L::WideButton(panel, "BtnRestart", "button_blue", WideSize, {0, top - 670}, "RESTART",
                             "txtPause_Restart", "replay"),
               screen, &PauseGame::OnRestartButtonPressed);
    L::OnClick(L::WideButton(panel, "BtnHome", "button_red", WideSize, {0, top - 850}, "HOME", "txtRunEnd_Home",
                             "home"),
               screen, &PauseGame::OnHomeButtonPressed);
    return screen;
}

GemsInfoScreen& RunEndBuilder::BuildGemsInfoScreen(GameObject& parent) {
    const Vector2 size{860, 900};
    auto [popup, panel, title] = L::FramedScreen<GemsInfoScreen>(parent, "GemsInfoScreen", size, {0, 0}, "GEMS",
                                                                 "txtGems_Title");
    const float top = size.y / 2;
    const char* gems[] = {"gem_blue", "gem_green", "gem_purple", "gem_red", "gem_yellow"};
    // Centred on the middle gem: (i - 2) * 150 runs from -300 to 300, and icons 130 wide leave
    // gaps of 20.
    for (int i = 0; i < 5; ++i)
        L::Icon(panel, "Gem" + std::to_string(i), gems[i], {130, 130}, {(i - 2) * 150.f, top - 240});
    L::Caption(panel, "TxtInfo", {760, 260}, {0, top - 480},
               "Clear the row or column a gem sits in to collect it. Every gem brings bonus points!", 46,
               L::SoftInk, false, "txtGems_Info");
    // Made through the shared helper, which also hands the button to the popup for its delayed
    // unlocking.
    GemPopupClose(panel, top, popup, "OK", "txtOk");
    return popup;
}

// Laid out like the gems popup, but with a single large gem over a halo and a panel 100 higher.
UIGemTutorial& RunEndBuilder::BuildGemTutorial(GameObject& parent) {
    const Vector2 size{860, 1000};
    auto [popup, panel, title] = L::FramedScreen<UIGemTutorial>(parent, "UIGemTutorial", size, {0, 0},
                                                                "NEW: GEMS!", "txtGemTutorial_Title");
    const float top = size.y / 2;
    L::Halo(panel, {340, 340}, {0, top - 280});
    L::Icon(panel, "ImgGem", "gem_purple", {220, 220}, {0, top - 280});
    L::Caption(panel, "TxtInfo", {760, 240}, {0, top - 580},
               "Gems now appear on the board. Clear their line to collect them and level up faster!", 46,
               L::SoftInk, false, "txtGemTutorial_Text");
    GemPopupClose(panel, top, popup, "GOT IT", "txtGemTutorial_GotIt");
    return popup;
}

DailyPuzzleWinPopup& RunEndBuilder::BuildDailyPuzzleWinPopup(GameObject& parent) {
    const Vector2 size{860, 1040};
    auto [popup, panel, title] = L::FramedScreen<DailyPuzzleWinPopup>(parent, "DailyPuzzleWinPopup", size, {0, 0},
                                                                      "PUZZLE SOLVED!", "txtDaily_WinTitle");
    const float top = size.y / 2;
    Stars(panel, top - 240, "star_full");
    L::Caption(panel, "LblReward", {600, 60}, {0, top - 420}, "Your reward", 46, L::SoftInk, true,
               "txtDaily_Reward");
    L::Halo(panel, {300, 300}, {0, top - 600});
    // Native-size pictures (128 units) drawn at twice their size.
    GameObject& reward = L::Centred(panel, "ImgReward", {128, 128}, {0, top - 600});
    // The scale applies to the object, so 128 units come out at about 230, within the halo of 300.
    reward.GetTransform().SetLocalScale({1.8f, 1.8f, 1});
    engine::Image& image = L::Picture(reward, "icon_undo");
    image.RaycastTarget = false;
    // The undo icon is a starting picture; the popup gets this image together with the list of
    // sprites to choose from.
    popup.imgReward = &image;
    // By booster value: UNDO, REROLL, ROTATE, BREAK, SHAKE.
    for (const char* icon : {"icon_undo", "icon_reroll", "icon_rotate", "icon_hammer", "icon_shake"})
        popup.rewardSpriteList.push_back(engine::Sprite::Named(icon));
    // Set right of and below the reward's centre, over its lower corner, and made after it so that
    // it is drawn on top.
    L::Caption(panel, "TxtAmount", {200, 90}, {150, top - 690}, "x1", 70, L::Ink, true);
    // The back key takes the same way out as the button.
    L::OnClick(Corvend::UIBackKeyTarget::Mark(L::WideButton(panel, "BtnHome", "button_green", {520, 150}, {0, -top + 120}, "HOME",
                                                         "txtRunEnd_Home", "home")),
               popup, &DailyPuzzleWinPopup::GoToMainMenu);
    return popup;
}
