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
#include "screens/runend/GameOver.h"
#include "screens/runend/GemsInfoScreen.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/RunEndLayout.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "screens/runend/UIGemTutorial.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;
using R = RunEndLayout;

constexpr Vector2 WideSize{640, 150};
constexpr Vector2 HalfSize{300, 140};
constexpr Color MeterInk = Color::FromRgba8(0x6B, 0x4E, 0xC8);

template <class T>
void OnClick(engine::Button& button, T& target, void (T::*handler)()) {
    engine::Weak<T> weak(&target);
    button.OnClick.Add([weak, handler] {
        if (T* t = weak.Get()) (t->*handler)();
    });
}

// Groups are built closed, so they wake when first shown, with their fields set.
template <class T>
T& Closed(GameObject& root) {
    root.SetActive(false);
    return root.AddComponent<T>();
}

// The close cross in the panel's top right corner.
engine::Button& CornerClose(GameObject& panel, Vector2 panelSize) {
    return L::IconButton(panel, "BtnClose", "close", {120, 120}, {panelSize.x / 2 - 40, panelSize.y / 2 - 40});
}

void Stars(GameObject& panel, float y, std::string_view sprite) {
    R::Halo(panel, {420, 300}, {0, y});
    R::Icon(panel, "StarLeft", sprite, {140, 140}, {-180, y - 30});
    R::Icon(panel, "StarRight", sprite, {140, 140}, {180, y - 30});
    R::Icon(panel, "StarCentre", sprite, {200, 200}, {0, y});
}

// Where an immersive ad is laid out: a soft frame marked as sponsored, which
// the ad covers when it shows.
GameObject& AdFrame(GameObject& panel, Vector2 offset) {
    GameObject& frame = L::Centred(panel, "AdPlacement", {820, 320}, offset);
    L::Picture(frame, "panel", true).SetColor(R::CardFace);
    frame.GetComponent<engine::Image>()->RaycastTarget = false;
    R::Caption(frame, "TxtSponsored", {400, 50}, {0, 0}, "Sponsored", 36, L::SoftInk, false);
    return frame;
}

// The score of the run, large, under its label.
engine::Text& ScoreBlock(GameObject& panel, float y) {
    R::Caption(panel, "LblScore", {600, 60}, {0, y + 60}, "SCORE", 44, L::SoftInk, true, "txtRunEnd_Score");
    return R::Caption(panel, "TxtScore", {760, 130}, {0, y - 30}, "0", 120, L::Ink, true);
}

struct EndTexts {
    engine::Text* Score = nullptr;
    engine::Text* BestScore = nullptr;
    engine::Text* BestCombo = nullptr;
    engine::Text* IQ = nullptr;
    engine::Button* Replay = nullptr;
    engine::Button* Home = nullptr;
    engine::Button* Share = nullptr;
};

// The body both game-over screens share: the IQ medal, the score, the best
// score and best combo, then replay, home and share.
EndTexts EndScreenBody(GameObject& panel, Vector2 size) {
    EndTexts texts;
    const float top = size.y / 2;
    GameObject& medal = L::Centred(panel, "IqMedal", {290, 290}, {0, top - 260});
    L::Picture(medal, "mask_circle").SetColor(R::Gold);
    medal.GetComponent<engine::Image>()->RaycastTarget = false;
    GameObject& inner = L::Centred(medal, "Inner", {240, 240});
    L::Picture(inner, "mask_circle").SetColor(R::Glow);
    inner.GetComponent<engine::Image>()->RaycastTarget = false;
    R::Caption(inner, "LblIQ", {200, 60}, {0, 58}, "IQ", 50, L::SoftInk, true, "txtRunEnd_IQ");
    texts.IQ = &R::Caption(inner, "TxtIQ", {220, 110}, {0, -22}, "0", 96, L::Ink, true);

    texts.Score = &ScoreBlock(panel, top - 520);
    texts.BestScore = &R::StatCard(panel, "CardBest", {360, 170}, {-195, top - 720}, "BEST", "txtRunEnd_Best");
    texts.BestCombo = &R::StatCard(panel, "CardCombo", {360, 170}, {195, top - 720}, "COMBO", "txtRunEnd_Combo");

    texts.Replay = &R::WideButton(panel, "BtnReplay", "button_green", WideSize, {0, top - 920}, "REPLAY",
                                  "txtRunEnd_Replay", "replay");
    texts.Home = &R::WideButton(panel, "BtnHome", "button_blue", HalfSize, {-170, top - 1090}, "HOME",
                                "txtRunEnd_Home");
    texts.Share = &R::WideButton(panel, "BtnShare", "button_blue", HalfSize, {170, top - 1090}, "SHARE",
                                 "txtRunEnd_Share");
    return texts;
}

// The win screen's content; `withAd` leaves room for the ad between the meter and the button.
void BuildWinContent(GameObject& root, UIWin& screen, bool withAd, engine::Button*& leave,
                     GameObject** adPlacement) {
    const Vector2 size{900, withAd ? 1580.f : 1180.f};
    GameObject& panel = R::Panel(root, size, {0, withAd ? 0.f : 20.f});
    const float top = size.y / 2;
    R::Header(panel, size.y, "LEVEL COMPLETE!", "txtWin_Title");
    Stars(panel, top - 230, "star_full");
    screen.txtScore = &ScoreBlock(panel, top - 450);
    screen.txtBestScore = &R::StatCard(panel, "CardBest", {250, 170}, {-270, top - 650}, "BEST", "txtRunEnd_Best");
    screen.txtBestCombo = &R::StatCard(panel, "CardCombo", {250, 170}, {0, top - 650}, "COMBO", "txtRunEnd_Combo");
    screen.txtIQ = &R::StatCard(panel, "CardIQ", {250, 170}, {270, top - 650}, "IQ", "txtRunEnd_IQ");
    screen.uiMisplayProgressBar = &RunEndBuilder::BuildMisplayProgressBar(panel, 780, top - 830);
    if (withAd) {
        GameObject& ad = AdFrame(panel, {0, top - 1080});
        ad.SetActive(false);
        *adPlacement = &ad;
    }
    leave = &R::WideButton(panel, withAd ? "BtnNext" : "BtnContinue", "button_green", WideSize,
                           {0, -top + 120}, withAd ? "NEXT" : "CONTINUE",
                           withAd ? "txtRunEnd_Next" : "txtRunEnd_Continue", withAd ? "play" : "");
    OnClick(*leave, screen, &UIWin::OnHomeButtonPressed);
    // Over everything, while the meter moves.
    screen.pnlBlockInput = &R::InputBlocker(root);
}

struct RescueParts {
    GameObject* Panel = nullptr;
    float AdY = 0;
};

RescueParts BuildRescueContent(GameObject& root, RescueGame& screen, bool withAd) {
    screen.itemCounters.emplace_back(&BoosterPopupsBuilder::BuildItemCounter(root, Design::ItemId::SkipAdTicket, {-230, 870}));
    screen.itemCounters.emplace_back(&BoosterPopupsBuilder::BuildItemCounter(root, Design::ItemId::Coin, {230, 870}));

    const Vector2 size{900, withAd ? 1600.f : 1300.f};
    GameObject& panel = R::Panel(root, size, {0, withAd ? -60.f : -20.f});
    const float top = size.y / 2;
    screen.txtTitle = &R::Header(panel, size.y, "No more space!", "txtGameOver_gridfull");
    OnClick(CornerClose(panel, size), screen, &RescueGame::OnCloseButtonPressed);

    // The countdown: a ring that empties around the seconds left.
    const float ringY = top - 300;
    GameObject& ring = L::Centred(panel, "Countdown", {330, 330}, {0, ringY});
    L::Picture(ring, "mask_circle").SetColor(R::CardFace);
    ring.GetComponent<engine::Image>()->RaycastTarget = false;
    GameObject& fill = L::Stretched(ring, "ImgTimeRemaining");
    engine::Image& fillImage = L::Picture(fill, "mask_circle");
    fillImage.SetColor(R::Gold);
    fillImage.RaycastTarget = false;
    fillImage.Type = engine::ImageType::Filled;
    fillImage.Fill = engine::FillMethod::Radial360;
    fillImage.FillOrigin = static_cast<int>(engine::Origin360::Top);
    fillImage.FillClockwise = false;
    fillImage.SetFillAmount(1);
    screen.imgTimeRemaining = &fillImage;
    GameObject& face = L::Centred(ring, "Face", {260, 260});
    L::Picture(face, "mask_circle").SetColor(Color::White());
    face.GetComponent<engine::Image>()->RaycastTarget = false;
    screen.txtRemainingTime = &R::Caption(face, "TxtRemainingTime", {220, 180}, {0, 0}, "5", 150, L::Ink, true);

    screen.txtDescription = &R::Caption(panel, "TxtDescription", {780, 150}, {0, top - 580},
                                        RescueGame::ShortDescription, 46, L::SoftInk, false);
    const float buttonsTop = withAd ? top - 1000 : top - 760;
    engine::Button& video = R::WideButton(panel, "BtnRescueWithAds", "button_green", WideSize, {0, buttonsTop},
                                          "REVIVE", "txtRescue_Revive", "play");
    OnClick(video, screen, &RescueGame::OnContinueWithWatchVideoButtonPressed);
    screen.btnRescueWithAds = &video;

    engine::Button& ticket = R::WideButton(panel, "BtnRescueWithTicket", "button_blue", WideSize,
                                           {0, buttonsTop - 180}, "REVIVE", "txtRescue_Revive", "ticket");
    GameObject& price = L::Centred(ticket.GetGameObject(), "Price", {110, 84}, {WideSize.x / 2 - 90, 4});
    L::Picture(price, "toast", true).RaycastTarget = false;
    screen.txtSkipAdTicketRequired = &R::Caption(price, "TxtSkipAdTicketRequired", {90, 70}, {0, 0}, "1", 52,
                                                 Color::White(), true);
    OnClick(ticket, screen, &RescueGame::OnContinueWithSkipAdTicketButtonPressed);
    screen.btnRescueWithTicket = &ticket;

    engine::Button& refuse = L::LabelledButton(panel, "BtnNoThanks", "button_grey", {420, 110},
                                               {0, buttonsTop - 350}, "No, thanks", "txtRescue_NoThanks");
    OnClick(refuse, screen, &RescueGame::OnCloseButtonPressed);
    return {&panel, top - 790};
}

} // namespace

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

UIMisplayProgressBar& RunEndBuilder::BuildMisplayProgressBar(GameObject& parent, float width, float offsetY) {
    GameObject& root = L::Centred(parent, "UIMisplayProgressBar", {width, 150}, {0, offsetY});
    L::Picture(root, "panel", true).SetColor(R::CardFace);
    root.GetComponent<engine::Image>()->RaycastTarget = false;
    UIMisplayProgressBar& bar = root.AddComponent<UIMisplayProgressBar>();

    const float left = -width / 2 + 80;
    GameObject& locked = L::Centred(root, "UnrevealIcon", {96, 96}, {left, 0});
    L::Picture(locked, "lock").RaycastTarget = false;
    GameObject& revealed = L::Centred(root, "MisplayIcon", {110, 110}, {left, 0});
    L::Picture(revealed, "star_full").RaycastTarget = false;
    revealed.SetActive(false);
    bar._unrevealIcon = &locked;
    bar._misplayIcon = &revealed;
    bar.MisplayIcon = "star_full";

    const float trackWidth = width - 340;
    const float trackX = left + 70 + trackWidth / 2;
    R::Caption(root, "LblMeter", {trackWidth, 44}, {trackX, 38}, "Rewards meter", 34, MeterInk, true,
               "txtRunEnd_Meter");
    GameObject& track = L::Centred(root, "Bar", {trackWidth, 48}, {trackX, -22});
    L::Picture(track, "progress_bar_bg", true).RaycastTarget = false;
    GameObject& area = L::Centred(track, "FillArea", {trackWidth - 16, 32}, {0, 2});
    GameObject& fill = area.CreateChild("Fill");
    L::Picture(fill, "progress_bar_fill", true).RaycastTarget = false;
    engine::Slider& slider = track.AddComponent<engine::Slider>();
    slider.FillRect = &fill;
    slider.TransitionMode = engine::Selectable::Transition::None;
    slider.SetInteractable(false);
    slider.SetRange(0, 1);
    slider.SetValueWithoutNotify(0);
    slider.UpdateVisuals();
    bar._progressBar = &slider;
    bar._txtPercent = &R::Caption(root, "TxtPercent", {130, 70}, {width / 2 - 90, -10}, "0%", 48, MeterInk, true);
    root.SetActive(false);
    return bar;
}

UIWin& RunEndBuilder::BuildWin(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "UIWin");
    UIWin& screen = Closed<UIWin>(root);
    engine::Button* leave = nullptr;
    BuildWinContent(root, screen, false, leave, nullptr);
    return screen;
}

UIWinWithAd& RunEndBuilder::BuildWinWithAd(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "UIWinWithAd");
    UIWinWithAd& screen = Closed<UIWinWithAd>(root);
    engine::Button* next = nullptr;
    GameObject* ad = nullptr;
    BuildWinContent(root, screen, true, next, &ad);
    screen.nextButton = next;
    screen.adPlacement = ad;
    next->GetGameObject().SetActive(false);
    return screen;
}

UIGameOverNormalMode& RunEndBuilder::BuildGameOverNormalMode(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "UIGameOverNormalMode");
    UIGameOverNormalMode& screen = Closed<UIGameOverNormalMode>(root);
    const Vector2 size{900, 1280};
    GameObject& panel = R::Panel(root, size, {0, 20});
    R::Header(panel, size.y, "GAME OVER", "txtGameOverScreen_Title");
    const EndTexts texts = EndScreenBody(panel, size);
    screen.txtIQ = texts.IQ;
    screen.txtScore = texts.Score;
    screen.txtBestScore = texts.BestScore;
    screen.txtBestCombo = texts.BestCombo;
    OnClick(*texts.Replay, screen, &UIGameOverNormalMode::OnReplayButtonPressed);
    OnClick(*texts.Home, screen, &UIGameOverNormalMode::OnHomeButtonPressed);
    OnClick(*texts.Share, screen, &UIGameOverNormalMode::OnShareButtonPressed);
    return screen;
}

GameOver& RunEndBuilder::BuildGameOver(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "GameOver");
    GameOver& screen = Closed<GameOver>(root);
    const Vector2 size{900, 1280};
    GameObject& panel = R::Panel(root, size, {0, 20});
    R::Header(panel, size.y, "LEVEL FAILED", "txtGameOverScreen_LevelFailed");
    const EndTexts texts = EndScreenBody(panel, size);
    screen.txtIQ = texts.IQ;
    screen.txtScore = texts.Score;
    screen.txtBestScore = texts.BestScore;
    screen.txtBestCombo = texts.BestCombo;
    OnClick(*texts.Replay, screen, &GameOver::OnReplayButtonPressed);
    OnClick(*texts.Home, screen, &GameOver::OnHomeButtonPressed);
    OnClick(*texts.Share, screen, &GameOver::OnShareButtonPressed);
    return screen;
}

RescueGame& RunEndBuilder::BuildRescueGame(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "RescueGame");
    RescueGame& screen = Closed<RescueGame>(root);
    BuildRescueContent(root, screen, false);
    return screen;
}

UIRescueGameWithAd& RunEndBuilder::BuildRescueGameWithAd(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "UIRescueGameWithAd");
    UIRescueGameWithAd& screen = Closed<UIRescueGameWithAd>(root);
    const RescueParts parts = BuildRescueContent(root, screen, true);
    screen._adPlacement = &AdFrame(*parts.Panel, {0, parts.AdY});
    return screen;
}

PauseGame& RunEndBuilder::BuildPauseGame(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "PauseGame");
    PauseGame& screen = Closed<PauseGame>(root);
    const Vector2 size{820, 980};
    GameObject& panel = R::Panel(root, size);
    const float top = size.y / 2;
    R::Header(panel, size.y, "PAUSED", "txtPause_Title");
    OnClick(CornerClose(panel, size), screen, &PauseGame::OnCloseButtonPressed);
    R::Halo(panel, {300, 300}, {0, top - 250});
    R::Icon(panel, "ImgPause", "pause", {190, 190}, {0, top - 250});
    engine::Button& resume = R::WideButton(panel, "BtnResume", "button_green", WideSize, {0, top - 490}, "RESUME",
                                           "txtPause_Resume", "play");
    OnClick(resume, screen, &PauseGame::OnResumeButtonPressed);
    engine::Button& restart = R::WideButton(panel, "BtnRestart", "button_blue", WideSize, {0, top - 670},
                                            "RESTART", "txtPause_Restart", "replay");
    OnClick(restart, screen, &PauseGame::OnRestartButtonPressed);
    engine::Button& home = R::WideButton(panel, "BtnHome", "button_red", WideSize, {0, top - 850}, "HOME",
                                         "txtRunEnd_Home", "home");
    OnClick(home, screen, &PauseGame::OnHomeButtonPressed);
    return screen;
}

GemsInfoScreen& RunEndBuilder::BuildGemsInfoScreen(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "GemsInfoScreen");
    GemsInfoScreen& popup = Closed<GemsInfoScreen>(root);
    const Vector2 size{860, 900};
    GameObject& panel = R::Panel(root, size);
    const float top = size.y / 2;
    R::Header(panel, size.y, "GEMS", "txtGems_Title");
    const char* gems[] = {"gem_blue", "gem_green", "gem_purple", "gem_red", "gem_yellow"};
    for (int i = 0; i < 5; ++i)
        R::Icon(panel, "Gem" + std::to_string(i), gems[i], {130, 130}, {(i - 2) * 150.f, top - 240});
    R::Caption(panel, "TxtInfo", {760, 260}, {0, top - 480},
               "Clear the row or column a gem sits in to collect it. Every gem brings bonus points!", 46,
               L::SoftInk, false, "txtGems_Info");
    engine::Button& close = R::WideButton(panel, "BtnClose", "button_green", {420, 140}, {0, -top + 120}, "OK",
                                          "txtOk");
    OnClick(close, static_cast<UIGroup&>(popup), &UIGroup::Hide);
    popup.btnClose = &close;
    return popup;
}

UIGemTutorial& RunEndBuilder::BuildGemTutorial(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "UIGemTutorial");
    UIGemTutorial& popup = Closed<UIGemTutorial>(root);
    const Vector2 size{860, 1000};
    GameObject& panel = R::Panel(root, size);
    const float top = size.y / 2;
    R::Header(panel, size.y, "NEW: GEMS!", "txtGemTutorial_Title");
    R::Halo(panel, {340, 340}, {0, top - 280});
    R::Icon(panel, "ImgGem", "gem_purple", {220, 220}, {0, top - 280});
    R::Caption(panel, "TxtInfo", {760, 240}, {0, top - 580},
               "Gems now appear on the board. Clear their line to collect them and level up faster!", 46,
               L::SoftInk, false, "txtGemTutorial_Text");
    engine::Button& close = R::WideButton(panel, "BtnClose", "button_green", {420, 140}, {0, -top + 120}, "GOT IT",
                                          "txtGemTutorial_GotIt");
    OnClick(close, static_cast<UIGroup&>(popup), &UIGroup::Hide);
    popup.btnClose = &close;
    return popup;
}

DailyPuzzleWinPopup& RunEndBuilder::BuildDailyPuzzleWinPopup(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "DailyPuzzleWinPopup");
    DailyPuzzleWinPopup& popup = Closed<DailyPuzzleWinPopup>(root);
    const Vector2 size{860, 1040};
    GameObject& panel = R::Panel(root, size);
    const float top = size.y / 2;
    R::Header(panel, size.y, "PUZZLE SOLVED!", "txtDaily_WinTitle");
    Stars(panel, top - 230, "star_full");
    R::Caption(panel, "LblReward", {600, 60}, {0, top - 420}, "Your reward", 46, L::SoftInk, true,
               "txtDaily_Reward");
    R::Halo(panel, {300, 300}, {0, top - 600});
    // Native-size pictures (128 units) drawn at twice their size.
    GameObject& reward = L::Centred(panel, "ImgReward", {128, 128}, {0, top - 600});
    reward.GetTransform().SetLocalScale({1.8f, 1.8f, 1});
    engine::Image& image = L::Picture(reward, "icon_undo");
    image.RaycastTarget = false;
    popup.imgReward = &image;
    // By booster value: UNDO, REROLL, ROTATE, BREAK, SHAKE.
    for (const char* icon : {"icon_undo", "icon_reroll", "icon_rotate", "icon_hammer", "icon_shake"})
        popup.rewardSpriteList.push_back(engine::Sprite::Named(icon));
    R::Caption(panel, "TxtAmount", {200, 90}, {150, top - 690}, "x1", 70, L::Ink, true);
    engine::Button& home = R::WideButton(panel, "BtnHome", "button_green", {520, 150}, {0, -top + 120}, "HOME",
                                         "txtRunEnd_Home", "home");
    OnClick(home, popup, &DailyPuzzleWinPopup::GoToMainMenu);
    return popup;
}
