/*
 * Builds four settings popups as object trees in code and connects their controls to the screen
 * classes. AddAll builds them under one parent and lists them with the UI manager, while small
 * helpers lay out the rows inside the panels. Offsets are measured from the parent's centre with y
 * going up, so moving or resizing one row means checking its neighbours by hand. Components get
 * their references here, straight after they are added, and the language list refers to its
 * entries by template name instead of building them.
 */
#include "screens/settings/SettingsBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "liveops/UIKinoaIdText.h"
#include "screens/settings/ConsentSetting.h"
#include "screens/settings/LangaugeSelection.h"
#include "screens/settings/ReviewAppScreen.h"
#include "screens/settings/SelectRatingStars.h"
#include "screens/settings/UISettings.h"
#include "screens/settings/VibrationButton.h"
#include "services/CopyAdjustIdToClipboard.h"
#include "services/games/SocialButton.h"
#include "shell/audio/MusicButton.h"
#include "shell/audio/NotificationButton.h"
#include "shell/audio/SoundButton.h"
#include "shell/localization/LanguageButton.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"
#include "shell/input/UIBackKeyTarget.h"

#include <initializer_list>
#include <utility>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

// Used both for the switch's button and for the pictures on it, so a picture covers the whole area
// that can be pressed.
constexpr Vector2 SwitchSize{170, 170};
constexpr Vector2 PanelOffset{0, 20};

// A round switch with its caption below; the button's own picture is clear so
// that the switch's pictures show.
engine::Button& SwitchButton(GameObject& row, const std::string& name, float x, const std::string& caption,
                             const std::string& key) {
    // The button stands 30 above the row's centre and spans -55 to 115; the caption spans -120 to
    // -60, which leaves 5 between them.
    GameObject& object = L::Centred(row, name, SwitchSize, {x, 30});
    L::Fill(object, Color::Clear());
    engine::Button& button = object.AddComponent<engine::Button>();
    button.TransitionMode = engine::Selectable::Transition::Scale;
    // Switches stand 200 apart; a caption keeps a gap to its neighbours, shrinking a long word.
    engine::Text& label = L::Caption(row, name + "Label", {180, 60}, {x, -90}, caption, 40, L::SoftInk, true, key);
    label.SetWordWrap(false);
    // Without wrapping, a long translation stays on one line and shrinks from 40 down to 24 at the
    // smallest.
    label.SetBestFit(true, 24, 40);
    return button;
}

engine::Image& SwitchPicture(GameObject& button, const std::string& name, std::string_view sprite) {
    return L::Icon(button, name, sprite, SwitchSize, {0, 0});
}

// Four switches stand at x -300, -100, 100 and 300. The outer captions are 180 wide and so reach
// 390, just inside the card's half width of 410; a fifth switch would need a wider card or a
// smaller step.
void Switches(GameObject& panel, float y) {
    GameObject& row = L::Card(panel, "Switches", {820, 300}, {0, y});

    // Sound differs from the other three switches: it has two picture objects, one for on and one
    // for off, and the component holds both. The others keep one picture and hold two sprites for
    // it.
    engine::Button& sound = SwitchButton(row, "BtnSound", -300, "SOUND", "txtSettings_Sound");
    Corvend::SoundButton& soundSwitch = sound.GetGameObject().AddComponent<Corvend::SoundButton>();
    soundSwitch.pnlSoundOn = &SwitchPicture(sound.GetGameObject(), "PnlSoundOn", "sound_on").GetGameObject();
    soundSwitch.pnlSoundOff = &SwitchPicture(sound.GetGameObject(), "PnlSoundOff", "sound_off").GetGameObject();

    engine::Button& music = SwitchButton(row, "BtnMusic", -100, "MUSIC", "txtSettings_Music");
    engine::Image& musicPicture = SwitchPicture(music.GetGameObject(), "Picture", "music_on");
    // The button's own picture is clear, so its target graphic is moved to the picture the player
    // sees.
    music.TargetGraphic = &musicPicture;
    Corvend::MusicButton& musicSwitch = music.GetGameObject().AddComponent<Corvend::MusicButton>();
    // Set here: the switch shows its state when enabled, before it would find its button.
    musicSwitch.TargetButton = &music;
    musicSwitch.musicOnSprite = engine::Sprite::Named("music_on");
    musicSwitch.musicOffSprite = engine::Sprite::Named("music_off");

    engine::Button& vibration = SwitchButton(row, "BtnVibration", 100, "VIBRATION", "txtSettings_Vibration");
    engine::Image& vibrationPicture = SwitchPicture(vibration.GetGameObject(), "Picture", "vibration_on");
    vibration.TargetGraphic = &vibrationPicture;
    VibrationButton& vibrationSwitch = vibration.GetGameObject().AddComponent<VibrationButton>();
    // Set here: the switch shows its state when enabled, before it would find its button.
    vibrationSwitch.TargetButton = &vibration;
    vibrationSwitch.vibrationOnSprite = engine::Sprite::Named("vibration_on");
    vibrationSwitch.vibrationOffSprite = engine::Sprite::Named("vibration_off");

    engine::Button& notification = SwitchButton(row, "BtnNotification", 300, "ALERTS", "txtSettings_Notification");
    engine::Image& notificationPicture = SwitchPicture(notification.GetGameObject(), "Picture", "notification_on");
    notification.TargetGraphic = &notificationPicture;
    Corvend::NotificationButton& notificationSwitch =
        notification.GetGameObject().AddComponent<Corvend::NotificationButton>();
    // Set here: the switch shows its state when enabled, before it would find its button.
    notificationSwitch.TargetButton = &notification;
    notificationSwitch.notificationOnSprite = engine::Sprite::Named("notification_on");
    notificationSwitch.notificationOffSprite = engine::Sprite::Named("notification_off");
}

// The ten half-star pictures of the rate-us popup, in order, on a strip that
// reads the pointer.
SelectRatingStars& Stars(GameObject& panel, ReviewAppScreen& screen, float y) {
    // A star is 130 wide and the next begins 146 further on, leaving 16 between them. The strip is
    // 5 * 146 = 730 wide.
    constexpr float StarSide = 130, Gap = 146;
    GameObject& strip = L::Centred(panel, "Stars", {5 * Gap, 170}, {0, y});
    L::Fill(strip, Color::Clear());
    SelectRatingStars& stars = strip.AddComponent<SelectRatingStars>();
    // ProcessStar writes the chosen rating to this screen; without the link the stars would still
    // repaint but the rating would not change.
    stars.reviewAppScreen = &screen;
    const engine::Sprite empty = engine::Sprite::Named("star_empty");
    const engine::Sprite full = engine::Sprite::Named("star_full");
    auto half = [](const engine::Sprite& star, bool left) {
        // The halves are cut from one whole star picture by region. When the source reports no
        // size, 96 by 96 is assumed: the left half is then x 0 to 48 and the right half x 48 to
        // 96.
        Vector2 size = star.SourceSize();
        if (size.x <= 0 || size.y <= 0) size = {96, 96};
        return star.WithRegion({left ? 0.f : size.x / 2, 0, size.x / 2, size.y});
    };
    stars.emptyLeftStarSprite = half(empty, true);
    stars.emptyRightStarSprite = half(empty, false);
    stars.filledLeftStarSprite = half(full, true);
    stars.filledRightStarSprite = half(full, false);
    for (int i = 0; i < 10; ++i) {
        const bool left = i % 2 == 0;
        // i / 2 is the star, 0 to 4, and subtracting 2 centres the row. For i = 0 the star's
        // centre is -292 and its left half sits at -324.5; for i = 9 they are 292 and 324.5.
        const float centre = (static_cast<float>(i / 2) - 2) * Gap;
        // The name is working data: StarIndexOf reads the index back from it, so the prefix must
        // be followed by the number alone.
        GameObject& object = L::Centred(strip, std::string(SelectRatingStars::StarPrefix) + std::to_string(i),
                                        {StarSide / 2, StarSide}, {centre + (left ? -StarSide / 4 : StarSide / 4), 0});
        engine::Image& image = object.AddComponent<engine::Image>();
        // The halves start empty, which is what makes the ProcessStar(9) call in
        // SelectRatingStars::Start fill them.
        image.SetSprite(left ? stars.emptyLeftStarSprite : stars.emptyRightStarSprite);
        // Pictures must be added in the order of i, because the number read from a name is used
        // directly as an index into this list, and even indexes are taken as left halves.
        stars.allStars.emplace_back(&image);
    }
    return stars;
}

// The LiveOps player id, for support requests, with a button that copies it.
void PlayerIdRow(GameObject& panel, float y) {
    // The text takes x -370 to 190 and the copy button 205 to 395, so widening either one uses up
    // the gap of 15. The caption starts blank and is handed to the UIKinoaIdText component.
    engine::Text& id = L::Caption(panel, "TxtPlayerId", {560, 60}, {-90, y}, "", 30, L::SoftInk, false);
    // An id is shown character for character; with rich text on, anything in it that looked like
    // markup would be taken as formatting.
    id.SetRichText(false);
    id.SetBestFit(true, 20, 30);
    UIKinoaIdText& shown = id.GetGameObject().AddComponent<UIKinoaIdText>();
    shown.text = engine::Weak<engine::Text>(&id);
    engine::Button& copy = L::WideButton(panel, "BtnCopyId", "button_blue", {190, 90}, {300, y}, "COPY", "txtCopy");
    // The handler holds the id component weakly, so a press after that component is gone does
    // nothing.
    L::Bind(copy, [weak = engine::Weak<UIKinoaIdText>(&shown)] {
        if (UIKinoaIdText* target = weak.Get()) target->CopyTextToClipboard();
    });
}

// The template's build function: it gets a bare root object and turns it into one entry 720 by
// 140. The name ends at x 200 and the check mark begins at 236, so a long name shrinks towards 28
// instead of running under the mark.
void BuildLanguageEntry(GameObject& root) {
    engine::Transform& t = root.GetTransform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta({720, 140});
    L::Picture(root, "button", true).SetColor(L::CardFace);
    root.AddComponent<engine::Button>();
    Corvend::LanguageButton& entry = root.AddComponent<Corvend::LanguageButton>();
    GameObject& name = L::Centred(root, "TxtLanguageName", {520, 100}, {-60, 4});
    engine::Text& label = L::Label(name, "", 56, L::Ink, true);
    label.SetBestFit(true, 28, 56);
    label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    entry.languageNameText = &label;
    engine::Image& mark = L::Icon(root, "ImgCheck", "check", {88, 88}, {280, 4});
    entry.checkMark = &mark.GetGameObject();
    // An entry starts unchecked; the LanguageButton holds the mark's object, so it can be switched
    // on later.
    mark.GetGameObject().SetActive(false);
}

// The games services' two screens and the attribution id for support.
void GamesRow(GameObject& panel, float y) {
    GameObject& row = L::Card(panel, "GamesRow", {820, 220}, {0, y});
    const std::pair<const char*, SocialButton::ButtonType> social[] = {
        {"BtnLeaderboard", SocialButton::ButtonType::Leaderboard}, {"BtnAchievements", SocialButton::ButtonType::Achievement}};
    // Sprites and captions are matched to the social array by position, so a change of order in
    // one has to be made in all three.
    const char* sprites[] = {"leaderboard", "achievements"};
    const char* captions[][2] = {{"SCORES", "txtSettings_Leaderboard"}, {"AWARDS", "txtSettings_Achievements"}};
    for (int i = 0; i < 2; ++i) {
        // The two buttons stand at x -300 and -100. Captions 190 wide then end at -5, clear of the
        // copy button, which begins at 35.
        const float x = -300.f + 200.f * static_cast<float>(i);
        engine::Button& button = L::IconButton(row, social[i].first, sprites[i], {130, 130}, {x, 22});
        button.TransitionMode = engine::Selectable::Transition::Scale;
        SocialButton& open = button.GetGameObject().AddComponent<SocialButton>();
        open.type = social[i].second;
        open.location = AnalyticController::UILocation::SETTINGS_SCREEN;
        engine::Text& label = L::Caption(row, std::string(social[i].first) + "Label", {190, 50}, {x, -78}, captions[i][0],
                                         34, L::SoftInk, true, captions[i][1]);
        label.SetWordWrap(false);
    }
    engine::Button& copy = L::WideButton(row, "BtnCopyAdjustId", "button_blue", {330, 120}, {200, 0}, "COPY ID",
                                         "txtSettings_CopyId");
    // The component is added to the button's own object, so the handler's target lives and goes
    // with the button.
    L::OnClick(copy, copy.GetGameObject().AddComponent<CopyAdjustIdToClipboard>(), &CopyAdjustIdToClipboard::CopyToClipboard);
}

} // namespace

// Building the language list calls this each time, so the check lets a second build in the same
// runtime keep the template already registered.
void SettingsBuilder::RegisterTemplates(engine::Templates& templates) {
    if (!templates.Exists(std::string(LanguageEntryTemplate)))
        templates.Register(std::string(LanguageEntryTemplate), BuildLanguageEntry);
}

// The returned pointers are never null, since each build function returns a reference. The screens
// themselves are objects under the popups layer.
SettingsBuilder::Parts SettingsBuilder::AddAll(UIManager& manager, GameObject& popups) {
    Parts parts;
    parts.Settings = &BuildSettings(popups);
    parts.Languages = &BuildLanguageSelection(popups);
    parts.Review = &BuildReviewApp(popups);
    parts.Consent = &BuildConsent(popups);
    // The four are different classes, so the list names UIGroup* as the common type. That
    // conversion needs the full class definitions, which this source includes and the header only
    // declares.
    for (UIGroup* group : std::initializer_list<UIGroup*>{parts.Settings, parts.Languages, parts.Review, parts.Consent})
        manager.uiGroups.emplace_back(group);
    return parts;
}

// The rows are stacked by hand in a panel reaching from -750 to 750. The switches take 250 to 550,
// the three wide buttons are 140 high and 170 apart, the games card takes -510 to -290, the id
// row's button -625 to -535 and the version line -690 to -630. A new row needs the others moved.
UISettings& SettingsBuilder::BuildSettings(GameObject& parent) {
    auto [screen, panel, title] = L::FramedScreen<UISettings>(parent, "UISettings", {900, 1500}, PanelOffset,
                                                              "SETTINGS", "txtSettings_Title",
                                                              &UISettings::OnCloseButtonPressed);

    Switches(panel, 400);
    L::OnClick(L::WideButton(panel, "BtnLanguage", "button_blue", {680, 140}, {0, 140}, "LANGUAGE",
                             "txtSettings_Language"),
               screen, &UISettings::OnSelectLanguageButtonPressed);
    L::OnClick(L::WideButton(panel, "BtnSupport", "button_green", {680, 140}, {0, -30}, "SUPPORT",
                             "txtSettings_Support"),
               screen, &UISettings::OnSupportButtonPressed);
    L::OnClick(L::WideButton(panel, "BtnPrivacyPolicy", "button_grey", {680, 140}, {0, -200}, "PRIVACY POLICY",
                             "txtSettings_Privacy"),
               screen, &UISettings::OnPrivacyPolicyButtonPressed);
    GamesRow(panel, -400);
    PlayerIdRow(panel, -580);
    // Built blank with no text key, and reached by the screen through txtVersion.
    screen.txtVersion = &L::Caption(panel, "TxtVersion", {700, 60}, {0, -660}, "", 38, L::SoftInk, false);
    return screen;
}

LangaugeSelection& SettingsBuilder::BuildLanguageSelection(GameObject& parent) {
    // The template is registered before the screen is given its name, so the name can be resolved
    // by the time the list asks for entries.
    RegisterTemplates(parent.GetRuntime().Templates());
    auto [screen, panel, title] = L::FramedScreen<LangaugeSelection>(parent, "LangaugeSelection", {900, 740},
                                                                     PanelOffset, "LANGUAGE", "txtSettings_Language",
                                                                     &LangaugeSelection::OnCloseButtonPressed);

    // Room for three entries; the shipped languages are two.
    GameObject& list = L::Centred(panel, "LanguageList", {760, 500}, {0, -60});
    engine::VerticalLayoutGroup& layout = list.AddComponent<engine::VerticalLayoutGroup>();
    layout.ChildAlignment = engine::TextAnchor::UpperCenter;
    // Three entries of 140 with two gaps of 24 come to 468, which fits the list's height of 500; a
    // fourth would need 632.
    layout.Spacing = 24;
    // With expansion off, spare room is not shared out between the entries, so a short list stays
    // together at the top.
    layout.ChildForceExpandWidth = false;
    layout.ChildForceExpandHeight = false;
    screen.languageListContent = &list;
    screen.languageButtonTemplate = std::string(LanguageEntryTemplate);
    return screen;
}

// The popup offers two separate routes: stars with a submit button, and a yes or no question below
// them. Only the star strip changes currentRating.
ReviewAppScreen& SettingsBuilder::BuildReviewApp(GameObject& parent) {
    auto [screen, panel, title] = L::FramedScreen<ReviewAppScreen>(parent, "ReviewAppScreen", {900, 1200},
                                                                   PanelOffset, "RATE US", "txtRateUs_Title",
                                                                   &ReviewAppScreen::OnCloseButtonPressed);

    L::Icon(panel, "ImgHeart", "heart", {200, 200}, {0, 330});
    L::Caption(panel, "TxtMessage", {760, 150}, {0, 150}, "Enjoying Tilvaro? Tap the stars to rate it!", 50,
               L::Ink, true, "txtRateUs_Message");
    // The strip is 170 high and spans -95 to 75, meeting the lower edge of the message box
    // exactly.
    Stars(panel, screen, -10);
    engine::Button& submit =
        L::WideButton(panel, "BtnSubmitReview", "button_green", {560, 150}, {0, -190}, "SUBMIT", "txtRateUs_Submit");
    screen.btnSubmitReview = &submit;
    L::OnClick(submit, screen, &ReviewAppScreen::OnSubmitButtonPressed);

    L::Caption(panel, "TxtReview", {760, 70}, {0, -330}, "Would you write us a review?", 42, L::SoftInk, false,
               "txtRateUs_Review");
    // Two buttons 330 wide at -185 and 185 leave 40 between them. Both must have a child named
    // "Text" carrying an engine::Text, because the loop further down looks it up to set capitals.
    engine::Button& no = L::WideButton(panel, "BtnNo", "button_grey", {330, 130}, {-185, -460}, "NO", "txtNo");
    L::OnClick(no, screen, &ReviewAppScreen::OnNoButtonPressed);
    engine::Button& yes = L::WideButton(panel, "BtnYes", "button_blue", {330, 130}, {185, -460}, "YES", "txtYes");
    L::OnClick(yes, screen, &ReviewAppScreen::OnYesButtonPressed);
    // The shared yes and no texts are written in sentence case; buttons here read in capitals.
    for (engine::Button* button : {&no, &yes})
        button->GetGameObject().Find("Text")->GetComponent<engine::Text>()->SetUpperCase(true);
    return screen;
}

// Unlike the other three screens, this one gives the frame no close handler; the answer is given
// with one of the two buttons at the bottom.
ConsentSetting& SettingsBuilder::BuildConsent(GameObject& parent) {
    auto [screen, panel, title] = L::FramedScreen<ConsentSetting>(parent, "ConsentSetting", {900, 1160},
                                                                  PanelOffset, "YOUR PRIVACY", "txtConsent_Title");

    L::Icon(panel, "ImgShield", "lock", {180, 180}, {0, 320});
    L::Caption(panel, "TxtMessage", {760, 300}, {0, 80},
               "We use data to keep the game running well and to show ads that fit you. "
               "Read how in our privacy policy.",
               44, L::Ink, false, "txtConsent_Message");
    // The policy reads as a link under the message.
    GameObject& link = L::Centred(panel, "BtnPrivacyPolicy", {560, 90}, {0, -120});
    // The clear fill makes the pressable area 560 by 90, larger than the words, while only the
    // caption and its underline are seen.
    L::Fill(link, Color::Clear());
    L::OnClick(link.AddComponent<engine::Button>(), screen, &ConsentSetting::OnPrivacyPolicyButtonPressed);
    L::Caption(link, "Text", {560, 80}, {0, 0}, "PRIVACY POLICY", 44, L::Accent, true, "txtSettings_Privacy");
    // The underline is decoration and takes no pointer hits, so the link behind it gets them.
    L::Fill(L::Centred(link, "Underline", {330, 5}, {0, -34}), L::Accent).RaycastTarget = false;
    L::OnClick(L::WideButton(panel, "BtnContinue", "button_green", {620, 150}, {0, -290}, "CONTINUE", "txtContinue"),
               screen, &ConsentSetting::OnContinueButtonPressed);
    // The back key's mark goes on the refusal, not on CONTINUE, so leaving with that key is never
    // tied to agreeing.
    L::OnClick(Corvend::UIBackKeyTarget::Mark(L::WideButton(panel, "BtnNotNow", "button_grey", {620, 130}, {0, -450}, "NOT NOW",
                                                         "txtConsent_NotNow")),
               screen, &ConsentSetting::OnNotNowButtonPressed);
    return screen;
}
