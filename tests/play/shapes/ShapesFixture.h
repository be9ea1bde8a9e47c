/*
 * Builds a small play scene for the shape tests and offers helpers to deal shapes, fill cells and
 * find the point where a drag must end. The constructor creates and links the objects, but Build
 * has to run before cells or slots are used, because it hands out the settings and generates the
 * board. Time moves only when a test or helper steps the driver. The recorder listens on the bus
 * and keeps what a turn announced. Data folder, preferences, user data and hooks are shared by the
 * whole process, so they are reset around each test.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/IBroadcastSubscriber.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/Block.h"
#include "play/board/BlockData.h"
#include "play/board/BoardGenerator.h"
#include "play/board/BoardHooks.h"
#include "play/board/GamePlay.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "play/shapes/BlockShapePlacementChecker.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/BlockTile.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeContainer.h"
#include "play/shapes/ShapeHooks.h"
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shapes_tests {

// The bus events of a turn in the order heard, with the placement record's outcome.
class TurnRecorder : public IBroadcastSubscriber {
public:
    std::vector<std::string> GetSubscribeEvents() override {
        return {"ON_BEGIN_PLACING_BLOCK", "ON_FINISH_PLACING_BLOCK", "ON_BLOCK_BREAK", "ON_HAVE_SHAPE_CAN_NOT_BE_PLACED"};
    }
    // The type in each any_cast has to match what the sender put in, or it throws. An event
    // without a branch of its own reaches only the journal.
    void OnEvent(const std::string& eventId, const std::any& data) override {
        if (eventId == "ON_FINISH_PLACING_BLOCK") {
            Finished.push_back(std::any_cast<const BlockShapePlacedData&>(data));
            Journal.push_back(eventId);
        } else if (eventId == "ON_BLOCK_BREAK") {
            ++Breaks;
            // Three breaks in a row add one entry, while break, finish, break adds three, because
            // only the last entry is compared.
            if (Journal.empty() || Journal.back() != eventId) Journal.push_back(eventId);
        } else {
            if (eventId == "ON_BEGIN_PLACING_BLOCK") Began.push_back(std::any_cast<const engine::Vector3&>(data));
            Journal.push_back(eventId);
        }
    }
    // Runs of break events are folded into one entry; Breaks counts them.
    std::vector<std::string> Journal;
    std::vector<engine::Vector3> Began;
    // Holds copies, so a record can be read after the event is over.
    std::vector<BlockShapePlacedData> Finished;
    int Breaks = 0;
};

// A play scene on a 1080 x 1920 canvas: the bus, the run counters, a 9x9
// board in the upper half and a row of three slots below it, with the shipped
// play settings. Deals come from `SpawnIds` (weights 1) unless a test says otherwise.
class ShapesFixture : public ::testing::Test {
protected:
    // The order matters in two places: the data folder is set before the preferences open, and the
    // hooks are reset before TryRescueGame is set, since a later reset would wipe it.
    ShapesFixture() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        BoardHooks::Reset();
        LevelupSystemHooks::Reset();
        ShapeHooks::Reset();
        ShapeHooks::TryRescueGame = [this](GameOverReason) { ++Rescues; };
        engine::Random::Shared().Seed(11);
        // A copy of the shipped settings, so a test can edit them without touching what other
        // tests get.
        settings = std::make_shared<GamePlaySettings>(*GamePlaySettings::Shipped());

        scene = &driver.LoadEmptyScene("Shapes");
        engine::GameObject& canvasObject = scene->CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        canvas->FitScreen(engine::Input::DefaultScreenSize);
        events = &scene->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        bus = &scene->CreateObject("Bus").AddComponent<Broadcaster>();
        bus->AddSubscriber(&recorder);
        levels = &scene->CreateObject("Levels").AddComponent<LevelupSystem>();

        engine::GameObject& boardObject = canvasObject.CreateChild("Board");
        boardObject.GetTransform().SetAnchoredPosition({0, 300});
        board = &boardObject.AddComponent<GamePlay>();
        generator = &boardObject.AddComponent<BoardGenerator>();

        rowObject = &canvasObject.CreateChild("Row");
        rowObject->GetTransform().SetAnchoredPosition({0, -620});
        checker = &rowObject->AddComponent<BlockShapePlacementChecker>();
        controller = &rowObject->AddComponent<BlockShapesController>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& slot = rowObject->CreateChild("Slot" + std::to_string(i));
            // The centres lie at -360, 0 and 360 and each slot is 360 wide, so the three touch and
            // span the 1080 units of the canvas.
            slot.GetTransform().SetAnchoredPosition({-360.0f + 360.0f * i, 0});
            slot.GetTransform().SetSize({360, 360});
            slots.push_back(&slot.AddComponent<ShapeContainer>());
        }
        controller->allShapeContainers = slots;
        // SpawnIds is read on each call, so a test can change the list between deals, and the
        // weights always match it in number.
        controller->spawnData = [this] {
            return std::make_pair(SpawnIds, std::vector<float>(SpawnIds.size(), 1.0f));
        };
    }
    // The rescue hook captures this fixture, so it must not outlive it. The body runs before the
    // members are destroyed, so the temporary folder is still there while the preferences are
    // emptied.
    ~ShapesFixture() override {
        ShapeHooks::Reset();
        BoardHooks::Reset();
        LevelupSystemHooks::Reset();
        TilvaroUserData::ResetInstanceForTests();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    // Builds the board and readies the row; `change` edits the 9x9 record first.
    template <class Change>
    void Build(Change change) {
        // The edit comes first because the lines below read the record, shapeInactiveSize among
        // them.
        change(settings->mode_9X9);
        // A pointer into the fixture's own settings, not a copy: editing mode_9X9 after Build
        // changes the record the board points to.
        board->currentModeSettings = &settings->mode_9X9;
        controller->SetSettings(settings);
        levels->levelupData = {LevelupSystem::LevelupData{0, 1'000'000, {}, false}};
        levels->SetupLevelDesign(GameMode::Mode9x9Normal, std::nullopt, std::nullopt);
        levels->LoadLevelupSystemData(std::nullopt);
        generator->GenerateBoard();
        const float s = settings->mode_9X9.shapeInactiveSize;
        controller->shapeInactiveScale = {s, s, s};
        controller->UpdateShapePool();
        driver.Step();
    }
    void Build() {
        Build([](GameModeSettings&) {});
    }

    const ShapeTemplate* Template(const std::string& id) const { return settings->FindShape(id); }
    // Deals the catalogue shape `id` at `rotation` into slot `index` and lets it slide home.
    BlockShape& Offer(int index, const std::string& id, float rotation = 0) {
        // Names the shape instead of drawing one from spawnData. The reference returned is good
        // only while the slot holds that shape.
        controller->FillShapeInContainer(*slots[static_cast<size_t>(index)], Template(id), rotation);
        driver.StepSeconds(1);
        return *slots[static_cast<size_t>(index)]->blockShape.Get();
    }
    // Null when the slot is empty; HeldId turns that into an empty string, so a test can compare
    // ids without a null check.
    BlockShape* Held(int index) const { return slots[static_cast<size_t>(index)]->blockShape.Get(); }
    std::string HeldId(int index) const {
        const BlockShape* shape = Held(index);
        return shape != nullptr ? shape->id : "";
    }

    // Dereferences without a check, so it needs a built board and a row and column from 0 to 8.
    Block& Cell(int row, int column) { return *board->GetBlock(row, column); }
    void Fill(int row, int column) { Cell(row, column).PlaceBlock(BlockID::Block, true, "Block1"); }
    // Fills every cell except the listed ones.
    void FillAllBut(std::vector<std::pair<int, int>> free) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (std::find(free.begin(), free.end(), std::make_pair(r, c)) == free.end()) Fill(r, c);
    }

    // The screen point to release at so that the shape's first tile lands on the
    // cell's centre (the shape rides dragOffset above the pointer).
    engine::Vector2 PointerFor(const BlockShape& shape, int row, int column) {
        // Works back from the cell to the pointer, taking world units as screen points, as they
        // are with no camera in the scene. With the cell at (300, 900), the first tile at (-50,
        // 50) in the shape, a dragOffset of 200 and a unit of 1, the pointer is (350, 650). The
        // shape then rides at (350, 850) and its tile lies on (300, 900).
        const engine::Vector3 cell = Cell(row, column).GetTransform().Position();
        const std::vector<engine::Vector2> layout = BlockShape::TileLayout(shape.Template(), settings->mode_9X9);
        engine::Vector2 first;
        // The layout has an entry for holes too, so the first filled position is searched for; a
        // shape whose corner is empty would otherwise be aimed by its hole.
        for (int i = 0; i < shape.Template().Size(); ++i)
            if (shape.Template().tiles[static_cast<size_t>(i)]) {
                first = layout[static_cast<size_t>(i)];
                break;
            }
        // The shape is drawn at the scale of the canvas its slot sits on.
        const float unit = slots[0]->GetTransform().LossyScale().y;
        return {cell.x - first.x * unit, cell.y - (first.y + shape.dragOffset) * unit};
    }
    engine::Vector2 SlotCentre(int index) const {
        return testing_support::PointerDriver::CentreOf(slots[static_cast<size_t>(index)]->GetGameObject());
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the driver
    // and the scene in it. The pointer is built from the driver and has to come after it.
    testing_support::TempFolder folder;
    testing_support::FrameDriver driver;
    testing_support::PointerDriver pointer{driver};
    std::shared_ptr<GamePlaySettings> settings;
    engine::Scene* scene = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    Broadcaster* bus = nullptr;
    TurnRecorder recorder;
    LevelupSystem* levels = nullptr;
    GamePlay* board = nullptr;
    BoardGenerator* generator = nullptr;
    engine::GameObject* rowObject = nullptr;
    BlockShapePlacementChecker* checker = nullptr;
    BlockShapesController* controller = nullptr;
    std::vector<ShapeContainer*> slots;
    std::vector<std::string> SpawnIds{"1x1", "O2", "I3"};
    // Counts calls of the TryRescueGame hook. The hook set in the constructor does nothing else,
    // so no rescue is carried out.
    int Rescues = 0;
};

} // namespace shapes_tests
