/*
 * Builds the developer panel and the invisible button that opens it, and wires both through
 * callbacks. BuildCheat lays out a difficulty caption, three entry rows, a keypad and a grid of
 * actions, and gives Cheat handles to the fields and texts it works with. The keypad knows no
 * field: its keys go to whichever entry has the focus. AddAll builds the panel before the hidden
 * button, which needs it as its target. Heights in the panel's body are counted down from its top
 * edge, so moving one block means checking the blocks below it.
 */
#include "screens/developer/DeveloperBuilder.h"

#if TILVARO_DEVELOPER

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/developer/Cheat.h"
#include "screens/developer/DeveloperInputField.h"
#include "screens/developer/HiddenButton.h"
#include "services/fiam/SendFIAMTriggerEvent.h"
#include "screens/settings/SettingsLayout.h"
#include "shell/popups/PopupLayout.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;
using S = SettingsLayout;

// Offsets inside the panel count from its centre, so its edges lie at x = -500 and 500, y = -840
// and 840.
constexpr Vector2 PanelSize{1000, 1680};
constexpr float PanelOffsetY = -30;

// Makes one entry on the left half of a row: 430 wide around x = -245, it ends at -30, and the
// row's action button starts at 20. The returned reference is what BuildCheat stores as a weak
// handle.
DeveloperInputField& Field(GameObject& panel, const std::string& name, float y, const std::string& placeholder) {
    GameObject& object = L::Centred(panel, name, {430, 104}, {-245, y});
    engine::Image& frame = L::Picture(object, "panel", true);
    DeveloperInputField& field = object.AddComponent<DeveloperInputField>();
    GameObject& textObject = L::Centred(object, "Text", {390, 86}, {0, 0});
    engine::Text& text = L::Label(textObject, "", 46, L::Ink, true);
    text.SetBestFit(true, 24, 46);
    field.textComponent = &text;
    field.frame = &frame;
    field.placeholder = placeholder;
    // Comes after the text, frame and placeholder are set, because SetText redraws at once and an
    // empty value shows the placeholder.
    field.SetText("");
    engine::Button& button = object.AddComponent<engine::Button>();
    button.TransitionMode = engine::Selectable::Transition::None;
    // The callback holds the field weakly, so a tap that arrives after the field is gone does
    // nothing.
    S::Bind(button, [weak = engine::Weak<DeveloperInputField>(&field)] {
        if (DeveloperInputField* f = weak.Get()) f->Focus();
    });
    return field;
}

engine::Button& Action(GameObject& panel, const std::string& name, Vector2 offset, Vector2 size,
                       const std::string& label, std::string_view sprite = "button_blue") {
    return S::WideButton(panel, name, sprite, size, offset, label);
}

// Lays twelve keys in four rows of three, the first row at `top`. A key's character is what the
// focused field receives; '<' stands for erasing, although its label reads DEL.
void Keypad(GameObject& panel, float top) {
    const std::vector<std::pair<char, std::string>> keys{{'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"},
                                                         {'5', "5"}, {'6', "6"}, {'7', "7"}, {'8', "8"},
                                                         {'9', "9"}, {'-', "-"}, {'0', "0"}, {'<', "DEL"}};
    for (size_t i = 0; i < keys.size(); ++i) {
        // The cast comes before the subtraction because i is unsigned: 0 - 1 would wrap around in
        // the first column. The columns land at x = -230, 0 and 230. For the "0" key, i = 10 gives
        // column 1 and row 3, so x = 0 and y = top - 312.
        const float x = (static_cast<float>(i % 3) - 1) * 230;
        const float y = top - static_cast<float>(i / 3) * 104;
        const char key = keys[i].first;
        engine::Button& button = Action(panel, "Key" + keys[i].second, {x, y}, {210, 92}, keys[i].second,
                                        key == '<' ? "button_red" : "button_grey");
        S::Bind(button, [key] { DeveloperInputField::TypeIntoFocused(key); });
    }
}

} // namespace

DeveloperBuilder::Parts DeveloperBuilder::AddAll(GameObject& content, GameObject& popups) {
    Parts parts;
    parts.Panel = &BuildCheat(popups);
    parts.Hidden = &BuildHiddenButton(content, *parts.Panel);
    return parts;
}

Cheat& DeveloperBuilder::BuildCheat(GameObject& parent) {
    GameObject& root = L::ModalRoot(parent, "Cheat");
    // The panel starts closed; the hidden button opens it through Cheat::Show.
    root.SetActive(false);
    Cheat& cheat = root.AddComponent<Cheat>();
    GameObject& panel = S::Panel(root, PanelSize, {0, PanelOffsetY});
    S::Header(panel, PanelSize.y, "DEVELOPER", {});
    S::OnClick(S::CornerClose(panel, PanelSize), cheat, &Cheat::Close);

    // Half of 1680 is 840, so the caption sits at y = 670 and the three entry rows at 550, 430 and
    // 310.
    const float top = PanelSize.y / 2;
    cheat.txtCurrentDifficulty =
        &S::Caption(panel, "TxtCurrentDifficulty", {860, 110}, {0, top - 170}, "", 40, L::Ink, true);

    cheat.inputField = &Field(panel, "InputPoints", top - 290, "Points");
    S::OnClick(Action(panel, "BtnAddPoints", {235, top - 290}, {430, 104}, "ADD POINTS", "button_green"), cheat,
               &Cheat::OnConfirmButtonClick);
    cheat.levelInputField = &Field(panel, "InputLevel", top - 410, "Level");
    S::OnClick(Action(panel, "BtnLoadLevel", {235, top - 410}, {430, 104}, "LOAD LEVEL", "button_green"), cheat,
               &Cheat::OnLoadLevelButtonClick);
    cheat.difficultyInputField = &Field(panel, "InputDifficulty", top - 530, "Difficulty");
    S::OnClick(Action(panel, "BtnSetDifficulty", {235, top - 530}, {430, 104}, "SET DIFFICULTY", "button_green"),
               cheat, &Cheat::OnSetDifficulty);

    // Puts the first key row at 840 - 660 = 180 and the fourth at -132.
    constexpr float KeypadTop = 660;
    Keypad(panel, top - KeypadTop);

    // Three columns of one-tap actions under the keypad.
    struct Entry {
        const char* Name;
        const char* Label;
        // Null for an action that is not a plain Cheat method without arguments; the loop below
        // picks its callback by name.
        void (Cheat::*Handler)();
    };
    const std::vector<Entry> actions{
        {"BtnCompleteLevel", "COMPLETE LEVEL", &Cheat::CompleteCurrentLevel},
        {"BtnResetDaily", "RESET DAILY", &Cheat::ResetDailyChallenge},
        {"BtnAddCoupons", "ADD COUPONS", &Cheat::AddCoupons},
        {"BtnAds", "ADS: ON", &Cheat::ToggleAds},
        {"BtnUseTicket", "USE 1 TICKET", nullptr},
        {"BtnMaxDebugger", "AD DEBUGGER", &Cheat::MaxDebugger},
        {"BtnAudioAd", "AUDIO AD", &Cheat::ShowOdeeoAd},
        {"BtnHighlightMisplay", "MISTPLAY", &Cheat::HighlightMisplay},
        {"BtnResetAchievements", "ACHIEVEMENTS", &Cheat::ResetAchievements},
        {"BtnPopupNoAds", "NO ADS", &Cheat::ShowPopupShopItem_NoAds},
        {"BtnPopupRewardsMaster", "REWARDS MASTER", &Cheat::ShowPopupShopItem_RewardsMaster},
        {"BtnPopupScoreMadness", "SCORE MADNESS", &Cheat::ShowPopupShopItem_ScoreMadness},
        {"BtnPopupTheHammer", "THE HAMMER", &Cheat::ShowPopupShopItem_TheHammer},
        {"BtnPopupHighRoller", "HIGH ROLLER", &Cheat::ShowPopupShopItem_HighRoller},
        {"BtnTriggerFiam", "TRIGGER FIAM", nullptr},
    };
    // Three row steps of 104 lead from the first key row to the last, and another 112 to the first
    // action row: 180 - 312 - 112 = -244. Fifteen actions fill five rows, the last at -692, whose
    // buttons end at -738, above the panel's edge at -840. A further keypad row would need the
    // factor 3 raised.
    const float gridTop = top - KeypadTop - 3 * 104 - 112;
    for (size_t i = 0; i < actions.size(); ++i) {
        const Vector2 offset{(static_cast<float>(i % 3) - 1) * 310, gridTop - static_cast<float>(i / 3) * 112};
        engine::Button& button = Action(panel, actions[i].Name, offset, {300, 92}, actions[i].Label);
        // A null handler leaves two cases: the FIAM trigger, whose handler lives on a component
        // added to the button itself, and the ticket button, whose method takes an amount. The
        // last branch catches every other null handler, so a new entry without one would spend a
        // ticket unless it gets its own case.
        if (actions[i].Handler != nullptr)
            S::OnClick(button, cheat, actions[i].Handler);
        else if (std::string(actions[i].Name) == "BtnTriggerFiam")
            S::OnClick(button, button.GetGameObject().AddComponent<SendFIAMTriggerEvent>(),
                       &SendFIAMTriggerEvent::SendEventManualTriggerFIAM);
        else
            S::Bind(button, [weak = engine::Weak<Cheat>(&cheat)] {
                if (Cheat* c = weak.Get()) c->UseSkipAdTickets(1);
            });
        // Needs the button to have a child named "Text" that carries a Text component, as the
        // result is used without a check. Cheat keeps this label to show the state of the ads
        // switch.
        if (std::string(actions[i].Name) == "BtnAds")
            cheat.txtAdsSwitch = button.GetGameObject().Find("Text")->GetComponent<engine::Text>();
    }
    return cheat;
}

// With the default offset the square covers x from -540 to -360 and y from 770 to 950 around the
// parent's centre: flush with the left edge of a 1080 x 1920 canvas and 10 below its top.
HiddenButton& DeveloperBuilder::BuildHiddenButton(GameObject& parent, Cheat& panel, Vector2 offset) {
    GameObject& object = L::Centred(parent, "HiddenButton", {180, 180}, offset);
    L::Fill(object, Color::Clear());
    engine::Button& button = object.AddComponent<engine::Button>();
    // Without a transition the button gives no visible answer to a tap.
    button.TransitionMode = engine::Selectable::Transition::None;
    HiddenButton& hidden = object.AddComponent<HiddenButton>();
    hidden.tapsToActive = HiddenTaps;
    hidden.button = &button;
    // Holds the panel weakly, so the hidden button may outlive it; the tap series then opens
    // nothing.
    hidden.buttonEvent.push_back([weak = engine::Weak<Cheat>(&panel)] {
        if (Cheat* cheat = weak.Get()) cheat->Show();
    });
    return hidden;
}

#endif
