/*
 * Assembles the play scene in code: objects and components are created, placed and then wired to
 * each other through plain pointers. Build starts from the shared scene base, fills its content
 * from back to front, adds the popups and finishes with the run controller, which needs the board,
 * tray, counters and banner to exist. Creation order matters throughout, because later siblings
 * are drawn over earlier ones. The returned Parts gives callers direct access to the pieces
 * without owning them.
 */
#include "play/scene/PlayScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/Broadcaster.h"
#include "play/board/BoardGenerator.h"
#include "play/board/GamePlay.h"
#include "play/boosterui/BoosterPopupsBuilder.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/LevelUpNotifyPopup.h"
#include "play/levels/LevelupSystem.h"
#include "play/progress/GameProgressTracker.h"
#include "play/run/GamePlayUI.h"
#include "play/run/InGameMessage.h"
#include "play/run/ScoreManager.h"
#include "play/scene/PlayPools.h"
#include "play/shapes/BlockShapePlacementChecker.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeContainer.h"
#include "shell/navigation/NavigationController.h"
#include "shell/popups/PopupLayout.h"
#include "shell/ui/UIManager.h"
#include "shell/input/UIBackKeyTarget.h"

#include <string>

namespace {

using L = PopupLayout;

} // namespace

void PlayScene::Register(engine::Runtime& runtime) {
    // The Parts that Build returns are dropped here; the objects belong to the scene and do not
    // depend on that struct staying alive.
    runtime.Scenes().Register(std::string(NavigationController::GameplayScene), [](engine::Scene& s) { Build(s); },
                              GameScenes::LoadFrames);
}

PlayScene::Parts PlayScene::Build(engine::Scene& scene) {
    Parts parts;
    // Comes first because the rest of the method hangs its objects on this base: Content for the
    // playfield, Popups for the dialogs and Manager for the popup groups.
    parts.Base = GameScenes::BuildSceneBase(scene, "Background3");
    parts.Bus = &scene.CreateObject("Broadcaster").AddComponent<Broadcaster>();
    parts.Levels = &scene.CreateObject("LevelupSystem").AddComponent<LevelupSystem>();

    engine::GameObject& content = *parts.Base.Content;
    // The frame first, so the cells are drawn over it; the generator sizes it.
    engine::GameObject& frame = L::Centred(content, "BoardFrame", {0, 0}, BoardCentre);
    // The frame is decoration only; with raycasts left on it could take touches in the board area.
    L::Picture(frame, "board_frame", true).RaycastTarget = false;
    parts.BoardFrame = &frame;

    engine::GameObject& boardObject = L::Centred(content, "Board", {0, 0}, BoardCentre);
    parts.Board = &boardObject.AddComponent<GamePlay>();
    parts.Generator = &boardObject.AddComponent<BoardGenerator>();
    parts.Generator->boardBorder = &frame;

    // With three slots spaced 340 apart the row is 1020 wide and 330 high, centred on TrayCentre.
    engine::GameObject& trayObject = L::Centred(content, "BlockShapes", {SlotSpacing * SlotCount, SlotSize.y}, TrayCentre);
    trayObject.AddComponent<BlockShapePlacementChecker>();
    parts.Tray = &trayObject.AddComponent<BlockShapesController>();
    for (int i = 0; i < SlotCount; ++i) {
        // Centres the row on the tray: for three slots the middle index is 1, giving x of -340, 0
        // and 340. Slots are 330 wide, so neighbours are 10 units apart. The 2.0f keeps the
        // division in floating point, which an even slot count would need.
        const float x = SlotSpacing * (static_cast<float>(i) - (SlotCount - 1) / 2.0f);
        engine::GameObject& slot = L::Centred(trayObject, "ShapeContainer" + std::to_string(i), SlotSize, {x, 0});
        parts.Slots.push_back(&slot.AddComponent<ShapeContainer>());
    }
    // Assigned after the loop, when the list is full; the order is left to right and matches the
    // number in each container's name.
    parts.Tray->allShapeContainers = parts.Slots;

    // Bursts, flying pieces and the creatures are drawn over the board and the tray.
    parts.Pools = &PlayPools::Build(content);
    parts.Boosters = BoostersBuilder::Build(scene, content, boardObject, BoostersBuilder::RowCentre);

    parts.LevelUpPopup = &BuildLevelUpNotifyPopup(*parts.Base.Popups);
    // The manager has not woken yet: a group listed now is hidden with the others.
    parts.Base.Manager->uiGroups.emplace_back(parts.LevelUpPopup);
    BoosterPopupsBuilder::AddAll(*parts.Base.Manager, *parts.Base.Popups);

    parts.Goals = &scene.CreateObject("GameplayManager").AddComponent<GameplayManager>();
    parts.Goals->levelupSystem = parts.Levels;
    parts.Tracker = &scene.CreateObject("GameProgressTracker").AddComponent<GameProgressTracker>();
    // The HUD shows the run's score; this counter only carries restored values, so it has no text.
    parts.Score = &scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    // Added to Content after the board, tray and pools, so a message is drawn over them.
    parts.Banner = &BuildInGameMessage(content);

    // Created last because it is wired to parts made above. The fields are filled after
    // AddComponent returns, so the component's constructor cannot rely on them.
    GamePlayUI& run = scene.CreateObject("GamePlayUI").AddComponent<GamePlayUI>();
    run.gamePlay = parts.Board;
    run.boardGenerator = parts.Generator;
    run.blockShapesController = parts.Tray;
    run.levelupSystem = parts.Levels;
    run.scoreManager = parts.Score;
    run.inGameMessage = parts.Banner;
    parts.Run = &run;
    return parts;
}

// Builds the modal root, its panel, a level label, a gem picture and a close button, then hands
// their pointers to the popup. The label stays empty and the gem hidden, since neither has content
// at build time.
LevelUpNotifyPopup& PlayScene::BuildLevelUpNotifyPopup(engine::GameObject& parent) {
    engine::GameObject& root = L::ModalRoot(parent, "LevelUpNotifyPopup");
    engine::GameObject& panel = L::Centred(root, "PnlPopup", {760, 620});
    L::Picture(panel, "panel", true);
    // Built closed, so it wakes when first shown with its fields set.
    root.SetActive(false);
    LevelUpNotifyPopup& popup = root.AddComponent<LevelUpNotifyPopup>();

    engine::GameObject& level = L::Centred(panel, "TxtNewLevelValue", {600, 130}, {0, 200});
    popup.txtNewLevelValue = &L::Label(level, "", 96, L::Ink, true);
    engine::GameObject& gem = L::Centred(panel, "ImgGem", {180, 180}, {0, 10});
    engine::Image& gemImage = gem.AddComponent<engine::Image>();
    gemImage.PreserveAspect = true;
    gemImage.RaycastTarget = false;
    // No sprite has been given to the image here, so its object is switched off until there is
    // something to show.
    gem.SetActive(false);
    popup.imgGem = &gemImage;
    popup.btnClose =
        &Corvend::UIBackKeyTarget::Mark(L::LabelledButton(panel, "BtnClose", "button_green", {360, 130}, {0, -210}, "OK", "txtOk"));
    return popup;
}

// The root stays active while its visible parts start hidden in two different ways: the backdrop
// is inactive and the message view is scaled to zero. Code that shows the banner has to undo both.
InGameMessage& PlayScene::BuildInGameMessage(engine::GameObject& parent) {
    engine::GameObject& root = L::Stretched(parent, "InGameMessage");
    InGameMessage& banner = root.AddComponent<InGameMessage>();
    engine::GameObject& backdrop = L::Stretched(root, "Background");
    // The dimming layer covers the whole parent, so without this it could block input to
    // everything beneath it.
    L::Fill(backdrop, {0, 0, 0, 0.35f}).RaycastTarget = false;
    backdrop.SetActive(false);
    engine::GameObject& view = L::Centred(root, "MessageView", {900, 220}, BoardCentre);
    L::Picture(view, "panel", true).RaycastTarget = false;
    engine::GameObject& label = L::Centred(view, "TxtMessage", {840, 180});
    engine::Text& text = L::Label(label, "", 72, L::Ink, true);
    // Zero scale hides the view but leaves its object active, so showing it is a matter of scaling
    // up rather than activating.
    view.GetTransform().SetLocalScale({0, 0, 0});
    banner.messageView = &view;
    banner.background = &backdrop;
    banner.txtMessageText = &text;
    return banner;
}
