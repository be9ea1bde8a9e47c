/*
 * Sets up the scene for goal tests that need a board: a pool manager holding the creature pools,
 * and a board with its generator. The constructor only builds and registers these, and StartPools
 * then activates the pools and generates the cells. A test calls StartPools before it touches a
 * cell, fills the board or makes a hive, and it starts its level through the base fixture. Both
 * parts act on the same goal tracker.
 */
#pragma once

#include "GoalsFixture.h"

#include "engine/platform/Random.h"
#include "foundation/SkillButtonID.h"
#include "play/board/BoardGenerator.h"
#include "play/board/GamePlay.h"
#include "play/creatures/CreaturePools.h"
#include "play/creatures/LadyBug.h"
#include "shell/pool/PoolManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace goals_tests {

// The goal tracker with a board and the creature pools; the pools start when
// a test asks, so it may leave some out.
class BoardGoalsFixture : public GoalsFixture {
protected:
    BoardGoalsFixture() {
        // A fixed seed makes random choices, such as where a bug lands, repeat from run to run.
        engine::Random::Shared().Seed(21);
        engine::GameObject& managerObject = scene->CreateObject("Pools");
        // Kept inactive while the pools are registered, so that StartPools can still drop some
        // before they start.
        managerObject.SetActive(false);
        pools = &managerObject.AddComponent<PoolManager>();
        pools->parent = &scene->CreateObject("Creatures");
        CreaturePools::Register(*pools, {"LadyBug", "LadyBugRed"});

        engine::GameObject& boardObject = scene->CreateObject("Board");
        board = &boardObject.AddComponent<GamePlay>();
        generator = &boardObject.AddComponent<BoardGenerator>();
    }

    void StartPools(std::vector<std::string> without = {}) {
        // Must come before the activation below. Pools are matched by their template's id, and an
        // empty list keeps them all.
        std::erase_if(pools->pools, [&](const PoolManager::Pool& pool) {
            return std::find(without.begin(), without.end(), pool.itemTemplate.id) != without.end();
        });
        pools->GetGameObject().SetActive(true);
        board->currentGameMode = GameMode::Mode9X9LevelBase;
        generator->GenerateBoard();
        driver.Step();
    }

    // The pointer is dereferenced unchecked, so the board must be generated and the position must
    // lie on it.
    Block& Cell(int row, int column) { return *board->GetBlock(row, column); }
    void Fill(std::vector<std::pair<int, int>> cells) {
        for (auto [r, c] : cells) Cell(r, c).PlaceBlock(BlockID::Block, true, "Block1");
    }

    // Hive "1" on the 2 x 2 group at the top left.
    void OneHive() {
        GameplayManager::HiveMap map;
        map["1"] = {&Cell(0, 0), &Cell(0, 1), &Cell(1, 0), &Cell(1, 1)};
        goals->CreateHives(map);
    }

    static LevelDesign::PuzzleData LadyBugPuzzle(std::vector<std::pair<std::string, int>> entries) {
        LevelDesign::PuzzleData puzzle = Puzzle(LevelMode::LadyBug);
        auto& bugs = puzzle.LadyBugModeConfig.emplace().LadyBugs.emplace();
        for (const auto& [id, amount] : entries) {
            bugs.emplace_back();
            bugs.back().Id = id;
            bugs.back().Amount = amount;
        }
        return puzzle;
    }

    // Gives nullptr when the tracker holds no bug under this goal id.
    LadyBug* BugOf(const std::string& id) {
        auto found = goals->LadyBugs().find(id);
        return found == goals->LadyBugs().end() ? nullptr : found->second.Get();
    }

    // A pool that was left out counts as 0, the same as a pool with nothing in use.
    int ShownInstances(const std::string& poolId) {
        const PoolManager::Pool* pool = pools->FindPool(poolId);
        if (pool == nullptr) return 0;
        return static_cast<int>(std::count_if(pool->elements.begin(), pool->elements.end(),
                                              [](const auto& item) { return item.Get() && item->IsOnUsed(); }));
    }

    // Goes through the broadcaster, so the tracker's own subscription is exercised too.
    void Skill(SkillButtonID id) { Broadcaster::Instance()->DispatchEvent("ON_USING_SKILL", id); }

    PoolManager* pools = nullptr;
    GamePlay* board = nullptr;
    BoardGenerator* generator = nullptr;
};

} // namespace goals_tests
