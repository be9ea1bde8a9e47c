/*
 * Sets up a small play scene for the board tests and gives them short helpers. The constructor
 * points storage at a temporary folder, clears the process-wide state, and creates the bus, level
 * system, board and generator. No cells exist until the test calls Build, which must come before
 * any helper that touches a cell. What the board does is then read back from the recorder's events
 * and from the collected scores.
 */
#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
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
#include "play/shapes/GameModeSettings.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace board_tests {

// Frames of 1/64 s, so waits of 0.5 s end on an exact frame.
constexpr engine::Ticks Frame = 15625;
// 64 frames of 15625 ticks make 1,000,000 ticks, one second, so a wait of 0.5 s is 32 frames.
constexpr int PerSecond = 64;

// One heard "ON_BLOCK_BREAK": the content it broke with and the cell's key.
struct Break {
    BlockID Id;
    int DictId;
    // Lets a test compare a whole vector of events in one expectation.
    bool operator==(const Break&) const = default;
};

class BusRecorder : public IBroadcastSubscriber {
public:
    std::vector<std::string> GetSubscribeEvents() override { return {"ON_BLOCK_BREAK", "ON_USING_REVIVE"}; }
    void OnEvent(const std::string& eventId, const std::any& data) override {
        // Revives are only counted, so this returns before the cast below, which would throw for a
        // payload of another type.
        if (eventId == "ON_USING_REVIVE") {
            ++Revives;
            return;
        }
        const auto& payload = std::any_cast<const BlockData&>(data);
        // The content comes from the payload, not from the cell, which may already be empty.
        // Copying the key keeps the entry usable after the cell is destroyed.
        Breaks.push_back({payload.BlockID, payload.Block->DictId});
    }
    std::vector<Break> Breaks;
    int Revives = 0;
};

// A play scene with the bus, the run counters and a board of the given mode.
// The classic inner levels are replaced by one row no test reaches, so no gem
// is ever due unless a test asks for one.
class BoardFixture : public ::testing::Test {
protected:
    // Storage is redirected before the user data is reset and before any component exists, so
    // nothing made here works on files outside the temporary folder.
    BoardFixture() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        BoardHooks::Reset();
        LevelupSystemHooks::Reset();
        // Set after the reset of the hooks, which would drop it. It captures this fixture, so the
        // destructor resets the hooks again before the fixture is gone.
        BoardHooks::ShowPointScoreEffect = [this](int points, int fullBoard, int combo, int lines) {
            Scores.push_back({points, fullBoard, combo, lines});
        };
        scene = &driver.LoadEmptyScene("Board");
        bus = &scene->CreateObject("Bus").AddComponent<Broadcaster>();
        bus->AddSubscriber(&recorder);
        levels = &scene->CreateObject("Levels").AddComponent<LevelupSystem>();
        boardObject = &scene->CreateObject("Board");
        board = &boardObject->AddComponent<GamePlay>();
        generator = &boardObject->AddComponent<BoardGenerator>();
    }
    ~BoardFixture() override {
        BoardHooks::Reset();
        LevelupSystemHooks::Reset();
        TilvaroUserData::ResetInstanceForTests();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    // Mode and settings are put on the board before GenerateBoard, which takes no arguments. The
    // settings pointer is handed on without a copy, so the record must live as long as the board
    // uses it.
    void Build(GameMode mode = GameMode::Mode9x9Normal, const GameModeSettings* settings = nullptr) {
        board->currentGameMode = mode;
        board->currentModeSettings = settings;
        levels->levelupData = {LevelupSystem::LevelupData{0, 1'000'000, {}, false}};
        levels->bonusPointsData.clear();
        levels->SetupLevelDesign(mode, std::nullopt, std::nullopt);
        levels->LoadLevelupSystemData(std::nullopt);
        generator->GenerateBoard();
        driver.Step();
    }

    // The result is dereferenced directly, so row and column must lie on a built board.
    Block& Cell(int row, int column) { return *board->GetBlock(row, column); }
    // The tag is "Block1" whatever the id, so a cell filled with gold carries that tag too.
    void Fill(int row, int column, BlockID id = BlockID::Block) { Cell(row, column).PlaceBlock(id, true, "Block1"); }
    // The loops here and below run over 9 cells and suit boards of nine by nine.
    void FillRow(int row) {
        for (int c = 0; c < 9; ++c) Fill(row, c);
    }
    void FillColumn(int column) {
        for (int r = 0; r < 9; ++r) Fill(r, column);
    }
    void FillAll(BlockID id = BlockID::Block) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) Fill(r, c, id);
    }
    // Leaves exactly the given cells empty.
    void EmptyOnly(std::vector<std::pair<int, int>> cells) {
        // Fills first and then empties, so whatever the board held before does not matter.
        FillAll();
        for (auto [r, c] : cells) Cell(r, c).PlaceBlock(BlockID::Empty, true);
    }
    int Count(BlockID id) {
        int n = 0;
        for (const BlockList& row : board->allRows)
            for (const Block* cell : row)
                if (cell->blockID == id) ++n;
        return n;
    }
    // A drop on the given cells, as the dragged shape makes it.
    int Drop(std::vector<std::pair<int, int>> cells) {
        // Hands over the cells in the given order and places nothing itself.
        BlockList hitting;
        for (auto [r, c] : cells) hitting.push_back(&Cell(r, c));
        return board->CheckAndRemoveBreakingBlock(hitting, true);
    }

    // One call of the score effect hook, with the fields in the order of its arguments, because
    // the hook fills them by position.
    struct Score {
        int Points, FullBoard, Combo, Lines;
        bool operator==(const Score&) const = default;
    };

    // Declared first, so it is destroyed last, after the driver and the other members that may
    // still use files in it.
    testing_support::TempFolder folder;
    testing_support::FrameDriver driver{Frame};
    engine::Scene* scene = nullptr;
    Broadcaster* bus = nullptr;
    BusRecorder recorder;
    LevelupSystem* levels = nullptr;
    engine::GameObject* boardObject = nullptr;
    GamePlay* board = nullptr;
    BoardGenerator* generator = nullptr;
    std::vector<Score> Scores;
};

} // namespace board_tests
