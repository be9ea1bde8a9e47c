/*
 * Turns each level-design table into compact JSON text, so that two states of a store can be
 * compared as strings. Each public method walks one table in its stored order, builds nested
 * arrays and passes them to Dump(). Values are told apart by position and not by key, so a
 * reordered row changes the text too. Optional parts stay visible as null, which keeps a missing
 * config distinct from an empty or zero one.
 */
#pragma once

#include "play/levels/LevelDesign.h"

#include <nlohmann/json.hpp>

#include <string>

namespace fuzz {

// Every value of the level-design tables as one text, so a check can tell
// whether a failed load left a table exactly as it was.
class LevelDesignText {
public:
    static std::string Puzzles(const LevelDesign::LevelDesign& store) {
        nlohmann::json out = nlohmann::json::array();
        for (const LevelDesign::PuzzleData& p : store.Puzzles) {
            // The four fixed columns come first; the optional mode configs follow, one column
            // each, with null for an absent one. A row therefore has the same length whichever
            // modes the puzzle uses.
            nlohmann::json row{p.Id, static_cast<int32_t>(p.Mode), p.InitNormalBlocks, p.InitialShapeConfig.InitialShapeId};
            // A missing score config gives null, while a config with score 0 gives 0.
            row.push_back(p.ScoreModeConfig ? nlohmann::json(p.ScoreModeConfig->Score) : nlohmann::json());
            row.push_back(Pairs(p.RemoveBlockModeConfig, [](const auto& c) { return c.Blocks; },
                                [](const auto& b) { return nlohmann::json{b.Hp, b.Amount}; }));
            row.push_back(Pairs(p.LadyBugModeConfig, [](const auto& c) { return c.LadyBugs; },
                                [](const auto& b) { return nlohmann::json{b.Id, b.Amount}; }));
            row.push_back(Pairs(p.CollectGemModeConfig, [](const auto& c) { return c.Gems; },
                                [](const auto& g) { return nlohmann::json{g.Id, g.Amount}; }));
            row.push_back(Pairs(p.TimeBombModeConfig, [](const auto& c) { return c.TimeBombs; },
                                [](const auto& t) { return nlohmann::json{t.Time, t.Amount}; }));
            row.push_back(p.CollectStarModeConfig
                              ? nlohmann::json{p.CollectStarModeConfig->InitStars, p.CollectStarModeConfig->AmountRequired}
                              : nlohmann::json());
            row.push_back(p.CollectBeeModeConfig
                              ? nlohmann::json{p.CollectBeeModeConfig->HiveAmount, p.CollectBeeModeConfig->BeeRequired}
                              : nlohmann::json());
            out.push_back(std::move(row));
        }
        return Dump(out);
    }

    static std::string Levels(const LevelDesign::LevelDesign& store) {
        nlohmann::json out = nlohmann::json::array();
        for (const LevelDesign::LevelData& l : store.Levels) out.push_back({l.Level, l.PuzzleId, l.DefaultShapeSpawnDifficulty});
        return Dump(out);
    }

    static std::string ShapeSpawnDifficulties(const LevelDesign::LevelDesign& store) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& step : store.ShapeSpawnDifficulties) out.push_back({step.Difficulty, step.ShapeIds, step.Weights});
        return Dump(out);
    }

    static std::string ShapeSpawnDifficultyAdjustment(const LevelDesign::LevelDesign& store) {
        return Dump({store.ShapeSpawnDifficultyAdjustment.Wins, store.ShapeSpawnDifficultyAdjustment.Loses});
    }

    static std::string InitialShapes(const LevelDesign::LevelDesign& store) {
        const auto& config = store.InitialShapesConfig;
        // The three shape lists are collected apart and stay separate arrays in the result, so an
        // entry that moved from one list to another would show.
        nlohmann::json random = nlohmann::json::array(), predefined = nlohmann::json::array(),
                       randomShape = nlohmann::json::array();
        for (const auto& r : config.InitialShapesRandom) random.push_back({r.Id, r.MinCount, r.MaxCount, r.Difficulty});
        for (const auto& p : config.InitialShapesPredefined) {
            nlohmann::json blocks = nlohmann::json::array();
            for (const auto& b : p.Blocks) blocks.push_back({b.Col, b.Row, b.ColorId});
            predefined.push_back({p.Id, blocks});
        }
        for (const auto& s : config.InitialShapesRandomShape) randomShape.push_back({s.Id, s.ShapeIds});
        return Dump({random, predefined, randomShape});
    }

    static std::string ScoreModeMultiplierConfig(const LevelDesign::LevelDesign& store) {
        const auto& c = store.ScoreModeMultiplierConfig;
        // Null stands for no level list at all, [] for a list that is present but empty.
        return Dump({c.BaseMultiplier, c.LevelsActive ? nlohmann::json(*c.LevelsActive) : nlohmann::json(),
                     c.MultiplierMaxValue, c.MultiplierMinValue, c.MaxMovesToSpawn, c.MinMovesToSpawn, c.MaxSpawnAmount,
                     c.MinSpawnAmount});
    }

private:
    // Writes an optional config that holds an optional list. No config gives null, a config
    // without a list gives the text "no list", and an empty list gives []. Two remove-block
    // entries with Hp 3, Amount 5 and Hp 1, Amount 2 give [[3,5],[1,2]]. `list` picks the list out
    // of the config and `entry` turns one element into JSON.
    template <class Config, class List, class Entry>
    static nlohmann::json Pairs(const std::optional<Config>& config, List list, Entry entry) {
        if (!config) return nullptr;
        const auto& entries = list(*config);
        if (!entries) return "no list";
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : *entries) out.push_back(entry(e));
        return out;
    }

    static std::string Dump(const nlohmann::json& value) {
        // Ids loaded from fuzzed input may hold invalid UTF-8, on which dump() throws by default;
        // the replace handler writes a replacement character instead. The -1 keeps everything on
        // one line.
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

} // namespace fuzz
