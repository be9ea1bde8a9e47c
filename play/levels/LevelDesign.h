#pragma once

#include "play/levels/InitialShapesConfig.h"
#include "play/levels/LevelData.h"
#include "play/levels/PuzzleData.h"
#include "play/levels/ScoreModeMultiplierSpawnerConfig.h"
#include "play/levels/ShapeSpawnDifficulty.h"
#include "play/levels/ShapeSpawnDifficultyAdjustment.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LevelDesign {

// The process-wide store of the level-design tables. Built from the shipped
// assets on first use; remote values replace it table by table. Main thread only.
//
// Every loader reads into a new table and swaps it in only when the whole
// input was read, so a bad remote value never leaves a half-read table.
class LevelDesign {
public:
    std::vector<PuzzleData> Puzzles;
    std::vector<LevelData> Levels;
    std::vector<::LevelDesign::ShapeSpawnDifficulty> ShapeSpawnDifficulties;
    ::LevelDesign::ShapeSpawnDifficultyAdjustment ShapeSpawnDifficultyAdjustment;
    ::LevelDesign::InitialShapesConfig InitialShapesConfig;
    Gameplay::ScoreModeMultiplierSpawnerConfig ScoreModeMultiplierConfig;

    // Names of the shipped assets under assets/design/.
    static constexpr std::string_view PuzzlesAsset = "design/PuzzlesDesign.csv";
    static constexpr std::string_view LevelsAsset = "design/LevelsDesign.csv";
    static constexpr std::string_view ShapeSpawnDifficultiesAsset = "design/ShapeSpawnDifficulties.json";
    static constexpr std::string_view ShapeSpawnDifficultyAdjustmentAsset =
        "design/ShapeSpawnDifficultyAdjustment.json";
    static constexpr std::string_view InitialShapesAsset = "design/InitialShapes.json";

    // The store; the first call builds it from the shipped tables.
    static LevelDesign& Instance();
    // Drops the store so the next Instance() loads again. For tests.
    static void ResetInstanceForTests();

    // Reads the shipped tables, in order. A table that fails to parse is
    // logged by name and keeps what it had; the others still load.
    void LoadDesign();

    // Replaces tables from the remote-configuration holder's values.
    void ApplyRemoteConfig();

    // The same, from the texts given (empty text: table left alone). Used by
    // ApplyRemoteConfig and by tests.
    struct RemoteTexts {
        std::string Puzzles;
        std::string Levels;
        std::string ShapeSpawnDifficulties;
        std::string ShapeSpawnDifficultyAdjustment;
        std::string InitialShapes;
        std::string ScoreModeMultiplierConfig;
    };
    void ApplyRemoteTexts(const RemoteTexts& texts);

    // Clamped by position: below 1 the first row, past the end the last.
    // None only when the table is empty.
    std::optional<LevelData> GetLevelData(int level) const;
    std::optional<PuzzleData> GetPuzzleData(int id) const;
    // A copy of the catalogue entry, or null.
    std::unique_ptr<InitialShape> GetInitialShape(const std::string& id, int difficulty) const;
    std::optional<Gameplay::ScoreModeMultiplierSpawnerConfig> GetScoreModeMultiplierConfig(int level) const;

    // Each takes a JSON array and replaces its table; throws on input it cannot
    // read (a non-array, a bad entry), leaving the table as it was.
    void LoadPuzzleData(const nlohmann::json& rows);
    void LoadLevelData(const nlohmann::json& rows);
    void LoadShapeSpawnDifficulties(const nlohmann::json& rows);
    void LoadShapeSpawnDifficultyAdjustment(const nlohmann::json& rows);
    void LoadInitialShapes(const nlohmann::json& rows);
    // A JSON object; replaces the config whole.
    void LoadScoreModeMultiplierConfig(const nlohmann::json& value);

private:
    static std::unique_ptr<LevelDesign>& Slot();
};

} // namespace LevelDesign
