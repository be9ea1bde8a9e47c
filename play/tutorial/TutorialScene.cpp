/*
 * Assembles the tutorial scene in code: instruction text, board, a one-slot shape row, drag hint,
 * completion popup and the object that runs them. Building just creates and links the parts; cells
 * and shapes come later, when GamePlayUI starts. The same references are returned in Parts, so a
 * caller can reach them without searching the scene.
 */
#include "play/tutorial/TutorialScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/tutorial/BlockShapePlacementChecker.h"
#include "play/tutorial/BlockShapesController.h"
#include "play/tutorial/BoardGenerator.h"
#include "play/tutorial/GamePlay.h"
#include "play/tutorial/GamePlayUI.h"
#include "play/tutorial/ShapeContainer.h"
#include "play/tutorial/ShapeDragHand.h"
#include "play/tutorial/TutorialCompletePopup.h"
#include "shell/localization/LocalizedText.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"
#include "shell/input/UIBackKeyTarget.h"

#include <string>

namespace Corvend::Tutorial {
namespace {

using L = PopupLayout;

constexpr engine::Color FrameInk = engine::Color::FromRgba8(0xFF, 0xF4, 0xA8);
constexpr float FrameThickness = 8;

// One edge of the highlight frame, held to a side of its parent's rect.
void Edge(engine::GameObject& frame, const std::string& name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
          engine::Vector2 pivot, engine::Vector2 sizeDelta) {
    // The anchors span the parent along one axis, where a size delta of zero means full length; on
    // the other axis the delta is the thickness. The edges therefore follow whenever the frame is
    // resized.
    engine::GameObject& edge = frame.CreateChild(name);
    engine::Transform& t = edge.GetTransform();
    t.SetAnchors(anchorMin, anchorMax);
    t.SetPivot(pivot);
    t.SetSizeDelta(sizeDelta);
    t.SetAnchoredPosition({0, 0});
    L::Fill(edge, FrameInk).RaycastTarget = false;
}

// A bright rim over a faint wash: it marks the lines to fill without hiding them.
engine::Image& BuildHighlightFrame(engine::GameObject& board) {
    // Created without a size, because ShowHighlightFrame sets size, position and rotation from the
    // lit cells before showing it.
    engine::GameObject& frame = L::Centred(board, "BoardHighlight", {0, 0});
    engine::Image& wash = L::Fill(frame, {1, 1, 1, 0.08f});
    wash.RaycastTarget = false;
    Edge(frame, "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, FrameThickness});
    Edge(frame, "Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, FrameThickness});
    Edge(frame, "Left", {0, 0}, {0, 1}, {0, 0.5f}, {FrameThickness, 0});
    Edge(frame, "Right", {1, 0}, {1, 1}, {1, 0.5f}, {FrameThickness, 0});
    frame.SetActive(false);
    return wash;
}

// A full 2 x 2 square, the exact shape of the hole that both patterns leave where the middle lines
// cross.
TutorialShapeTemplate Square() {
    TutorialShapeTemplate square;
    square.name = "TutorialShape(Clone)";
    square.shape.id = "O2";
    square.shape.rowSize = 2;
    square.shape.columnSize = 2;
    square.shape.tiles = {true, true, true, true};
    square.spriteTag = "Block3";
    return square;
}

} // namespace

void TutorialScene::Register(engine::Runtime& runtime) {
    // The scene loader has no use for the parts, so the lambda drops them.
    runtime.Scenes().Register(std::string(SceneName), [](engine::Scene& s) { Build(s); }, GameScenes::LoadFrames);
}

TutorialScene::Parts TutorialScene::Build(engine::Scene& scene) {
    return BuildInto(GameScenes::BuildSceneBase(scene, "Background3"));
}

// Works on a scene base that already exists, so Build is just this with a fresh base.
TutorialScene::Parts TutorialScene::BuildInto(const GameScenes::SceneParts& base) {
    Parts parts;
    parts.Base = base;
    engine::GameObject& content = *base.Content;

    engine::GameObject& textObject = L::Centred(content, "TxtTutorialText1", {960, 240}, TextCentre);
    engine::Text& text = L::Label(textObject, "", 64, engine::Color::White(), true);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // Starts transparent; ShowInstruction sets the text and fades it in.
    text.SetColor({1, 1, 1, 0});
    textObject.AddComponent<LocalizedText>("txtTutorial1");
    parts.Instruction = &text;

    engine::GameObject& boardObject = L::Centred(content, "Board", {0, 0}, BoardCentre);
    // Inside the board, so it goes when the board does; first, so the cells are drawn over it.
    engine::GameObject& frame = L::Centred(boardObject, "BoardFrame", {0, 0});
    L::Picture(frame, "board_frame", true).RaycastTarget = false;
    // The rules and the generator share the board object, so switching that object off at the end
    // hides the cells along with the frame and the highlight.
    parts.Board = &boardObject.AddComponent<GamePlay>();
    parts.Generator = &boardObject.AddComponent<BoardGenerator>();
    // Made without a size above, since GenerateBoard sizes the border to the grid plus its
    // thickness.
    parts.Generator->boardBorder = &frame;
    parts.Generator->gamePlay = parts.Board;
    // Sits under the board object, the same parent the cells get while blockRoot is unset.
    parts.Generator->boardHighlightImage = &BuildHighlightFrame(boardObject);

    engine::GameObject& rowObject = L::Centred(content, "BlockShapes", SlotSize, TrayCentre);
    // The checker and the controller share the row object, and the checker needs the board it
    // tests against.
    rowObject.AddComponent<BlockShapePlacementChecker>().gamePlay = parts.Board;
    parts.Row = &rowObject.AddComponent<BlockShapesController>();
    engine::GameObject& slotObject = L::Centred(rowObject, "ShapeContainer0", SlotSize);
    parts.Slots.push_back(&slotObject.AddComponent<ShapeContainer>());
    // The row has a single slot, so one shape is on offer at a time.
    parts.Row->allShapeContainers = parts.Slots;
    parts.Row->tutorialBlockShapes_1 = {Square()};

    // The finger lets go below the gap by the drag offset, so the shape it carries lands in the gap.
    const float offset = GamePlaySettings::Shipped()->tutorialModeSettings.shapeDragPositionOffset;
    // The hand is a child of the row, so the board's centre is expressed relative to the tray.
    // With the board at y 100, the tray at y -600 and an offset of 150, the release point would be
    // 700 - 150 = 550 above the row's centre.
    const engine::Vector2 release = BoardCentre - TrayCentre - engine::Vector2{0, offset};
    // It presses just below the shape's centre, so the resting shape stays in sight.
    parts.Hand = &BuildDragHand(rowObject, {0, -60}, release);

    parts.Popup = &BuildCompletePopup(*base.Popups);
    // The manager has not woken yet: a group listed now is hidden with the others.
    base.Manager->uiGroups.emplace_back(parts.Popup);

    // The links below must be in place before this component starts, because StartTutorial gives
    // up with an error if the board, the generator or the row is missing.
    GamePlayUI& run = base.Scene->CreateObject("TutorialGamePlayUI").AddComponent<GamePlayUI>();
    run.gamePlay = parts.Board;
    run.boardGenerator = parts.Generator;
    run.blockShapesController = parts.Row;
    // Passed on to the row by StartTutorial.
    run.shapeDragHandImage = &parts.Hand->GetGameObject();
    run.txtTutorialText1 = &text;
    run.tutorialCompletePopup = parts.Popup;
    parts.Run = &run;
    return parts;
}

// Draws a faint halo with a smaller, brighter fingertip inside it. Neither takes raycasts, so the
// hint does not get in the way of dragging the shape beneath.
ShapeDragHand& TutorialScene::BuildDragHand(engine::GameObject& parent, engine::Vector2 from, engine::Vector2 to) {
    engine::GameObject& hand = L::Centred(parent, "ShapeDragHand", {150, 150}, from);
    engine::Image& halo = L::Picture(hand, "mask_circle");
    halo.SetColor({1, 1, 1, 0.35f});
    halo.RaycastTarget = false;
    engine::GameObject& tip = L::Centred(hand, "Fingertip", {72, 72});
    engine::Image& fingertip = L::Picture(tip, "mask_circle");
    fingertip.SetColor({1, 1, 1, 0.8f});
    fingertip.RaycastTarget = false;
    ShapeDragHand& motion = hand.AddComponent<ShapeDragHand>();
    // Stored as well as used for placement: each loop returns the hand to this point.
    motion.from = from;
    motion.to = to;
    // Shown a while after the first row is dealt.
    hand.SetActive(false);
    return motion;
}

// Builds the popup hidden under the given parent. GamePlayUI shows it once the second step is
// done.
TutorialCompletePopup& TutorialScene::BuildCompletePopup(engine::GameObject& parent) {
    engine::GameObject& root = L::ModalRoot(parent, "TutorialCompletePopup");
    engine::GameObject& panel = L::Centred(root, "PnlPopup", {800, 680});
    L::Picture(panel, "panel", true);
    engine::GameObject& icon = L::Centred(panel, "ImgDone", {200, 200}, {0, 170});
    L::Picture(icon, "check").RaycastTarget = false;
    engine::GameObject& title = L::Centred(panel, "TxtTitle", {700, 170}, {0, -35});
    // The label is left empty because the localized text component below supplies the wording.
    L::Label(title, "", 60, L::Ink, true).SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    title.AddComponent<LocalizedText>("txtTutorialComplete");
    // Built closed, so it wakes when first shown with its fields set.
    root.SetActive(false);
    // Added while the root is inactive, so Awake finds btnContinue already set when it hooks up
    // the click.
    TutorialCompletePopup& popup = root.AddComponent<TutorialCompletePopup>();
    popup.panel = &panel;
    popup.btnContinue =
        &Corvend::UIBackKeyTarget::Mark(L::LabelledButton(panel, "BtnContinue", "button_green", {380, 130}, {0, -230}, "OK", "txtOk"));
    return popup;
}

} // namespace Corvend::Tutorial
