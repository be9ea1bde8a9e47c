/*
 * Builds the goal panel of a level: a header with the level's title above a strip that holds the
 * score area and the goal widgets. The widgets come from two registered templates, one for the
 * score target and one for collected items. Build registers these first, then makes one hidden
 * specimen of each and lists it in the panel for later copying. The panel and widgets receive
 * handles to their own texts and pictures, so code that updates them need not search by name.
 */
#include "screens/goalpanel/GoalPanelBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/goalpanel/CollectRequirements.h"
#include "screens/goalpanel/IngameUILevelBaseMode.h"
#include "screens/goalpanel/ScoreRequirements.h"
#include "shell/localization/LocalizedText.h"
#include "shell/popups/PopupLayout.h"

namespace {

using L = PopupLayout;
using engine::Color;

constexpr engine::Vector2 CollectSize{128, 132};
constexpr engine::Vector2 ScoreSize{200, 132};
constexpr Color Caption = Color::FromRgba8(0xB9, 0xC0, 0xF0);
constexpr Color Gold = Color::FromRgba8(0xFF, 0xC8, 0x3D);

// The underscore keeps the function apart from the colour constant Caption. The caption spans y
// from 16 to 56 and Number's text from -54 to 10, so the two stack without overlapping in a score
// area 132 high.
engine::Text& Caption_(engine::GameObject& parent, const std::string& text, const std::string& key) {
    engine::GameObject& object = L::Centred(parent, "TxtCaption", {ScoreSize.x, 40}, {0, 36});
    engine::Text& label = L::Label(object, text, 28, Caption, true);
    object.AddComponent<Corvend::LocalizedText>(key);
    return label;
}

engine::Text& Number(engine::GameObject& parent, const std::string& name, Color color) {
    engine::GameObject& object = L::Centred(parent, name, {ScoreSize.x, 64}, {0, -22});
    engine::Text& label = L::Label(object, "0", 52, color, true);
    // A long number stays on one line instead of breaking in two.
    label.SetWordWrap(false);
    return label;
}

// Fills an object that the template registry hands in, so it sets the root's size itself rather
// than creating the root.
void BuildScoreRequirement(engine::GameObject& root) {
    root.GetTransform().SetSizeDelta(ScoreSize);
    ScoreRequirements& widget = root.AddComponent<ScoreRequirements>();
    // Records which template the widget came from, under the same name it is registered with.
    widget.templateName = GoalPanelBuilder::ScoreTemplate;
    Caption_(root, "TARGET", "txtGoalTarget");
    widget.scoreText = &Number(root, "TxtScoreTarget", Gold);
}

void BuildCollectRequirement(engine::GameObject& root) {
    root.GetTransform().SetSizeDelta(CollectSize);
    CollectRequirements& widget = root.AddComponent<CollectRequirements>();
    widget.templateName = GoalPanelBuilder::CollectTemplate;

    engine::GameObject& card = L::Stretched(root, "Card");
    // The card is created first and stretched over the widget, as the background of the parts that
    // follow. Like the other pictures here it takes no raycasts, so it does not catch touches.
    L::Picture(card, "toast", true).RaycastTarget = false;

    engine::GameObject& icon = L::Centred(root, "Img", {72, 72}, {0, 22});
    engine::Image& image = icon.AddComponent<engine::Image>();
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    widget.img = &image;

    engine::GameObject& amount = L::Centred(root, "TxtAmount", {CollectSize.x, 44}, {0, -38});
    // Starts in the same colour that SetData later sets; "0/0" stands until a goal is given.
    engine::Text& text = L::Label(amount, "0/0", 36, CollectRequirements::Running, true);
    text.SetWordWrap(false);
    widget.txtAmount = &text;

    engine::GameObject& done = L::Centred(root, "PnlCompleted", {40, 40}, {40, 48});
    L::Picture(done, "check").RaycastTarget = false;
    // The check mark starts hidden, near the top right corner of the card.
    done.SetActive(false);
    widget.pnlCompleted = &done;

    // The line between two widgets; the last widget has none after it.
    engine::GameObject& separator = L::Centred(root, "Separator", {3, 100}, {CollectSize.x / 2 + 7, 0});
    // Half the width of 128 plus 7 puts the line at x = 71, just outside the widget's right edge.
    // Changing the gap between widgets in the strip means checking this 7.
    L::Fill(separator, {1, 1, 1, 0.18f}).RaycastTarget = false;
    widget.objHideIfLastRequirement.emplace_back(&separator);
}

} // namespace

// A name already registered is left alone, so building a second panel in the same runtime does not
// register the templates twice.
void GoalPanelBuilder::RegisterTemplates(engine::Templates& templates) {
    if (!templates.Exists(ScoreTemplate)) templates.Register(ScoreTemplate, BuildScoreRequirement);
    if (!templates.Exists(CollectTemplate)) templates.Register(CollectTemplate, BuildCollectRequirement);
}

IngameUILevelBaseMode& GoalPanelBuilder::Build(engine::GameObject& parent) {
    engine::Templates& templates = parent.GetRuntime().Templates();
    // Has to precede the Instantiate calls below, which look the templates up by name.
    RegisterTemplates(templates);

    engine::GameObject& root = L::Centred(parent, "IngameUILevelBaseMode", PanelSize, PanelCentre);
    // Built hidden: the HUD shows it for journey runs.
    root.SetActive(false);
    L::Picture(root, "board_frame", true).RaycastTarget = false;
    IngameUILevelBaseMode& panel = root.AddComponent<IngameUILevelBaseMode>();

    engine::GameObject& header = L::Centred(root, "Header", {420, 72}, {0, 76});
    L::Picture(header, "panel_header", true).RaycastTarget = false;
    engine::GameObject& title = L::Centred(header, "TxtLevel", {400, 60}, {0, 2});
    engine::Text& titleText = L::Label(title, "", 44, Color::White(), true);
    titleText.SetWordWrap(false);
    panel.txtLevel = &titleText;

    engine::GameObject& strip = L::Centred(root, "PnlRequirements", GoalPanelBuilder::StripSize, GoalPanelBuilder::StripCentre);
    panel.pnlRequirements = &strip;

    // The score area rides in the strip ahead of the widgets and survives every rebuild.
    engine::GameObject& score = L::Centred(strip, "PnlScore", ScoreSize);
    Caption_(score, "SCORE", "txtGoalScore");
    panel.txtScore = &Number(score, "TxtScore", Color::White());
    panel.pnlScore = &score;
    // The score area shares its parent with the goal widgets, so without this entry a rebuild that
    // clears the strip would take it along.
    panel.objKeepOnRebuild.emplace_back(&score);

    // The template widgets the strip copies, kept out of sight.
    engine::GameObject& holder = L::Centred(root, "Templates", {0, 0});
    // The holder is inactive before the specimens are made under it, so they never show on the
    // panel. A template that yields no object, or one without a UILevelRequirements component, is
    // left out of the list.
    holder.SetActive(false);
    for (const char* name : {ScoreTemplate, CollectTemplate})
        if (engine::GameObject* made = templates.Instantiate(name, &holder))
            if (auto* widget = made->GetComponent<UILevelRequirements>())
                panel.uiLevelRequirementTemplates.emplace_back(widget);
    return panel;
}
