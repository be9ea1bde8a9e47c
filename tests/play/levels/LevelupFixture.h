/*
 * Gives a level test its own storage, fresh singletons and a play scene holding one LevelupSystem,
 * with the system's static hooks replaced by recorders. A test usually calls Design to fill the
 * inner levels, then StartRun to choose the mode and restore counts, then plays and reads the
 * recorded calls. Design has to come first, because a run started with no inner levels takes the
 * shipped ones.
 */
#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace levels_tests {

using Gems = std::vector<BlockID>;

// A play scene with the run counters, an isolated player record and
// preferences, the store as shipped, and every hook recorded.
class LevelupFixture : public ::testing::Test {
protected:
    LevelupFixture() {
        // Storage is redirected before the singletons are reset, so instances made later are
        // created with the temporary folder in place.
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        LevelDesign::LevelDesign::ResetInstanceForTests();
        LevelupSystemHooks::Reset();
        LevelupSystemHooks::ShowInnerLevel = [this](int level, bool animate) { InnerLevels.push_back({level, animate}); };
        LevelupSystemHooks::ReachNewLevel = [this](int level) { Reached.push_back(level); };
        LevelupSystemHooks::LogClassicLevelUp = [this](int id, int level) { Logged.push_back({id, level}); };
        LevelupSystemHooks::LogScoreEvent = [this](int total) { ScoreEvents.push_back(total); };
        // Indexing the map adds a missing mode with 0, so a mode without a stored score starts at
        // 0.
        LevelupSystemHooks::GetBestScore = [this](GameMode mode) { return StoredBest[mode]; };
        LevelupSystemHooks::SetBestScore = [this](int score, GameMode mode) { StoredBest[mode] = score; };
        // Reading the queue also empties it, so gems recorded here are no longer there for the
        // test to fetch.
        LevelupSystemHooks::SpawnQueuedGems = [this](LevelupSystem& system) {
            for (const auto& gem : system.GetGemsWillBeSpawned()) SpawnedByHook.push_back(gem.gemId);
        };
        LevelupSystemHooks::RebuildShapePool = [this] { ++PoolRebuilds; };
        // The recorders are in place before the system exists, so calls made from its creation on
        // are captured.
        scene = &driver.LoadEmptyScene("Play");
        system = &scene->CreateObject("Levels").AddComponent<LevelupSystem>();
    }
    // The hooks point into this fixture and must be dropped while its members still exist.
    ~LevelupFixture() override {
        LevelupSystemHooks::Reset();
        LevelDesign::LevelDesign::ResetInstanceForTests();
        TilvaroUserData::ResetInstanceForTests();
    }

    // Inner levels with these requirements, each bringing `gems` in order.
    void Design(const std::vector<int>& requirements, const Gems& gems = {}) {
        system->levelupData.clear();
        for (int points : requirements) {
            LevelupSystem::LevelupData row;
            row.nextLvlRequiredPoints = points;
            if (!gems.empty()) row.gemsSpawn = {LevelupSystem::GemsSpawn{gems}};
            system->levelupData.push_back(row);
        }
    }

    // The mode and level are set before the saved counts are loaded, because loading already
    // checks for a level-up. Without saved data the run starts fresh.
    void StartRun(GameMode mode, std::optional<LevelupSystem::Data> saved = std::nullopt,
                  std::optional<LevelDesign::LevelData> level = std::nullopt,
                  std::optional<LevelDesign::PuzzleData> puzzle = std::nullopt) {
        system->SetupLevelDesign(mode, level, puzzle);
        system->LoadLevelupSystemData(std::move(saved));
    }

    static Gems IdsOf(const std::vector<LevelupSystem::GemData>& gems) {
        Gems ids;
        for (const auto& gem : gems) ids.push_back(gem.gemId);
        return ids;
    }
    static std::vector<int> ThresholdsOf(const std::vector<LevelupSystem::GemData>& gems) {
        std::vector<int> points;
        for (const auto& gem : gems) points.push_back(gem.requiredPoints);
        return points;
    }

    // Members are destroyed in reverse order, so the driver goes before the folder it may still be
    // using. The scene and system pointers own nothing.
    testing_support::TempFolder folder;
    testing_support::FrameDriver driver;
    engine::Scene* scene = nullptr;
    LevelupSystem* system = nullptr;

    // The recorders keep calls in the order they came, including those made while StartRun loads
    // the run.
    std::vector<std::pair<int, bool>> InnerLevels;
    std::vector<int> Reached;
    std::vector<std::pair<int, int>> Logged;
    std::vector<int> ScoreEvents;
    std::map<GameMode, int> StoredBest;
    Gems SpawnedByHook;
    int PoolRebuilds = 0;
};

} // namespace levels_tests
