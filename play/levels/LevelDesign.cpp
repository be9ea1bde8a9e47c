/*
 * Keeps the level-design tables in one shared store and answers lookups with copies. The first
 * Instance call creates the store and runs LoadDesign on the shipped assets; ApplyRemoteConfig
 * later passes remote texts through the same Load methods, so both sources obey the same checks.
 * Those methods throw on bad input before touching their table, and the callers here catch per
 * table, so one failure neither damages that table nor stops the next. The score multiplier config
 * has no shipped asset in LoadDesign and keeps its defaults until a remote text sets it.
 */
#include "play/levels/LevelDesign.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Random.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/utils/ReadCSVFile.h"
#include "play/levels/InitialShapesReader.h"
#include "play/levels/LooseJson.h"
#include "play/levels/PuzzleRowReader.h"
#include "play/levels/ScoreModeMultiplierConfigReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>

namespace LevelDesign {

namespace {

// Iterating a JSON null yields no elements, so without this check a null would look like an empty
// table and wipe the rows already held.
void RequireArray(const nlohmann::json& rows, std::string_view table) {
    if (!rows.is_array()) throw std::runtime_error(std::string(table) + " is not an array");
}

void RequireObject(const nlohmann::json& entry, std::string_view table) {
    if (!entry.is_object()) throw std::runtime_error(std::string(table) + " entry is not an object: " + entry.dump());
}

// No table nests deeper than this; deeper remote text would exhaust the
// stack when a bad entry is quoted in the error.
constexpr size_t MaxTableDepth = 64;
// Far above the largest table a game would hold.
constexpr size_t MaxTableBytes = 16u << 20;

// Serves both the shipped JSON and the remote texts. Exceeding a limit throws, which the per-table
// handlers log like any other parse error.
nlohmann::json ParseTable(std::string_view text) {
    return engine::ReadBoundedJsonOrThrow(text, {.MaxBytes = MaxTableBytes, .MaxDepth = MaxTableDepth});
}

// Treats position as 1-based: with five rows, 3 gives index 2, 0 or -4 gives the first row, and 9
// gives the last. The pointer refers into the vector and dies when the table is replaced, so the
// getters copy the row at once.
template <class Row>
const Row* ClampedRow(const std::vector<Row>& rows, int position) {
    if (rows.empty()) return nullptr;
    if (position <= 0) return &rows.front();
    if (position > static_cast<int>(rows.size())) return &rows.back();
    return &rows[static_cast<size_t>(position - 1)];
}

} // namespace

// A function-local static lets Instance and ResetInstanceForTests share one pointer that is
// created on first use.
std::unique_ptr<LevelDesign>& LevelDesign::Slot() {
    static std::unique_ptr<LevelDesign> store;
    return store;
}

LevelDesign& LevelDesign::Instance() {
    std::unique_ptr<LevelDesign>& store = Slot();
    if (!store) {
        // The slot is filled before loading starts, so a call to Instance made during LoadDesign
        // would get this same store instead of building another.
        store = std::make_unique<LevelDesign>();
        store->LoadDesign();
    }
    return *store;
}

// References obtained from Instance earlier dangle after this.
void LevelDesign::ResetInstanceForTests() { Slot().reset(); }

void LevelDesign::LoadDesign() {
    auto loadCsv = [](std::string_view asset, std::string_view name, const std::function<void(const nlohmann::json&)>& load) {
        std::optional<std::string> text = engine::Assets::ReadText(asset);
        // A missing asset leaves the table as it is and does not count as a parse error.
        if (!text) return;
        try {
            ReadCSVFile::CSVFileJson csv = ReadCSVFile::ReadCSVJson(*text);
            csv.PrintDebug(true);
            // The CSV is handed over as JSON rows, so the same loader serves shipped CSV and
            // remote JSON.
            load(csv.Data);
        } catch (const std::exception& e) {
            // Catching inside the helper, not around the whole list of loads, is what lets the
            // remaining tables load.
            engine::Log::Error("Parse " + std::string(name) + " error: " + e.what());
        }
    };
    auto loadJson = [](std::string_view asset, std::string_view name, const std::function<void(const nlohmann::json&)>& load) {
        std::optional<std::string> text = engine::Assets::ReadText(asset);
        if (!text) return;
        try {
            load(ParseTable(*text));
        } catch (const std::exception& e) {
            engine::Log::Error("Parse " + std::string(name) + " error: " + e.what());
        }
    };
    // None of these loaders reads another's table, so a failed one does not affect those after it.
    loadCsv(PuzzlesAsset, "PuzzlesDesign", [this](const nlohmann::json& rows) { LoadPuzzleData(rows); });
    loadCsv(LevelsAsset, "LevelsDesign", [this](const nlohmann::json& rows) { LoadLevelData(rows); });
    loadJson(ShapeSpawnDifficultiesAsset, "ShapeSpawnDifficulties",
             [this](const nlohmann::json& rows) { LoadShapeSpawnDifficulties(rows); });
    loadJson(ShapeSpawnDifficultyAdjustmentAsset, "ShapeSpawnDifficultyAdjustment",
             [this](const nlohmann::json& rows) { LoadShapeSpawnDifficultyAdjustment(rows); });
    loadJson(InitialShapesAsset, "InitialShapes", [this](const nlohmann::json& rows) { LoadInitialShapes(rows); });
}

void LevelDesign::ApplyRemoteConfig() {
    GameConfigController* remote = GameConfigController::Instance();
    if (remote == nullptr) {
        engine::Log::Warning("[LevelDesign] ApplyRemoteConfig: no remote configuration holder");
        return;
    }
    // RemoteTexts is filled by position and its members are all strings, so the order must match
    // the struct; a swap would compile and send a text to the wrong loader.
    ApplyRemoteTexts({remote->Puzzles, remote->Levels, remote->ShapeSpawnDifficulties,
                      remote->ShapeSpawnDifficultyAdjustment, remote->InitialShapes,
                      remote->ScoreModeMultiplierConfig});
}

void LevelDesign::ApplyRemoteTexts(const RemoteTexts& texts) {
    auto apply = [](std::string_view key, const std::string& text, const std::function<void(const nlohmann::json&)>& load) {
        // Empty text means no remote value. The text "[]" is different: for Levels it installs an
        // empty table, and GetLevelData then returns none.
        if (text.empty()) return;
        try {
            load(ParseTable(text));
        } catch (const std::exception& e) {
            engine::Log::Error("Parse Remote Config " + std::string(key) + " error: " + e.what());
        }
    };
    apply("Puzzles", texts.Puzzles, [this](const nlohmann::json& v) { LoadPuzzleData(v); });
    apply("Levels", texts.Levels, [this](const nlohmann::json& v) { LoadLevelData(v); });
    apply("ShapeSpawnDifficulties", texts.ShapeSpawnDifficulties,
          [this](const nlohmann::json& v) { LoadShapeSpawnDifficulties(v); });
    apply("ShapeSpawnDifficultyAdjustment", texts.ShapeSpawnDifficultyAdjustment,
          [this](const nlohmann::json& v) { LoadShapeSpawnDifficultyAdjustment(v); });
    apply("InitialShapes", texts.InitialShapes, [this](const nlohmann::json& v) { LoadInitialShapes(v); });
    apply("ScoreModeMultiplierConfig", texts.ScoreModeMultiplierConfig,
          [this](const nlohmann::json& v) { LoadScoreModeMultiplierConfig(v); });
}

// ReadAll finishes before the assignment starts, so a throw leaves the old puzzles in place.
void LevelDesign::LoadPuzzleData(const nlohmann::json& rows) { Puzzles = PuzzleRowReader::ReadAll(rows); }

void LevelDesign::LoadLevelData(const nlohmann::json& rows) {
    RequireArray(rows, "Levels");
    std::vector<LevelData> table;
    table.reserve(rows.size());
    for (const nlohmann::json& row : rows) {
        RequireObject(row, "Levels");
        table.push_back({LooseJson::IntOf(row, "Level"), LooseJson::IntOf(row, "PuzzleId"),
                         LooseJson::IntOf(row, "DefaultShapeSpawnDifficulty")});
    }
    // The only write to the member, reached after every row has been read.
    Levels = std::move(table);
}

void LevelDesign::LoadShapeSpawnDifficulties(const nlohmann::json& rows) {
    RequireArray(rows, "ShapeSpawnDifficulties");
    std::vector<::LevelDesign::ShapeSpawnDifficulty> table;
    table.reserve(rows.size());
    for (const nlohmann::json& row : rows) {
        RequireObject(row, "ShapeSpawnDifficulties");
        ::LevelDesign::ShapeSpawnDifficulty step;
        step.Difficulty = LooseJson::IntOf(row, "Difficulty");
        // A step without a Rate is kept with no shapes, so the table's row count, which caps the
        // difficulty in GameplayUtils, still includes it.
        if (LooseJson::Has(row, "Rate")) {
            const nlohmann::json& rate = row.at("Rate");
            RequireArray(rate, "Rate");
            for (const nlohmann::json& entry : rate) {
                RequireObject(entry, "Rate");
                step.ShapeIds.push_back(LooseJson::TextOf(entry, "ShapeId"));
                const auto weight = entry.find("Weight");
                // ShapeIds and Weights are matched by index, so both get one element per entry; a
                // missing or non-numeric weight is stored as 0 to keep them aligned.
                step.Weights.push_back(weight != entry.end() && weight->is_number() ? weight->get<float>() : 0.0f);
            }
        }
        table.push_back(std::move(step));
    }
    ShapeSpawnDifficulties = std::move(table);
}

void LevelDesign::LoadShapeSpawnDifficultyAdjustment(const nlohmann::json& rows) {
    RequireArray(rows, "ShapeSpawnDifficultyAdjustment");
    // Unlike the other array tables read here, an empty array changes nothing, since there is no
    // row to take the values from.
    if (rows.empty()) return;
    // The adjustment is a single setting stored as a table; rows after the first are ignored.
    const nlohmann::json& first = rows.front();
    RequireObject(first, "ShapeSpawnDifficultyAdjustment");
    ::LevelDesign::ShapeSpawnDifficultyAdjustment adjustment;
    adjustment.Wins = LooseJson::IntOf(first, "Wins");
    adjustment.Loses = LooseJson::IntOf(first, "Loses");
    ShapeSpawnDifficultyAdjustment = adjustment;
}

void LevelDesign::LoadInitialShapes(const nlohmann::json& rows) { InitialShapesConfig = InitialShapesReader::ReadAll(rows); }

void LevelDesign::LoadScoreModeMultiplierConfig(const nlohmann::json& value) {
    // Read completes before the assignment, so a throw keeps the former config.
    ScoreModeMultiplierConfig = Gameplay::ScoreModeMultiplierConfigReader::Read(value);
}

// The level picks a row by its place in the table; the row's own Level field is not compared.
// Levels past the end therefore replay the last row.
std::optional<LevelData> LevelDesign::GetLevelData(int level) const {
    const LevelData* row = ClampedRow(Levels, level);
    return row ? std::optional<LevelData>(*row) : std::nullopt;
}

// The id is likewise a 1-based row position, so reordering the puzzle table changes which puzzle a
// level's PuzzleId reaches.
std::optional<PuzzleData> LevelDesign::GetPuzzleData(int id) const {
    const PuzzleData* row = ClampedRow(Puzzles, id);
    return row ? std::optional<PuzzleData>(*row) : std::nullopt;
}

// Needs an exact match, with no clamping: with active levels 5 and 10, level 7 gets none. An
// absent list means no level is active.
std::optional<Gameplay::ScoreModeMultiplierSpawnerConfig> LevelDesign::GetScoreModeMultiplierConfig(int level) const {
    const auto& levels = ScoreModeMultiplierConfig.LevelsActive;
    if (!levels || std::find(levels->begin(), levels->end(), level) == levels->end()) return std::nullopt;
    return ScoreModeMultiplierConfig;
}

// Picks a board by the kind its id names, using the same id tests as InitialShapesReader::ReadAll;
// the two must change together. The result is a copy the caller owns, so replacing the catalogue
// later does not affect it.
std::unique_ptr<InitialShape> LevelDesign::GetInitialShape(const std::string& id, int difficulty) const {
    const auto& predefined = InitialShapesConfig.InitialShapesPredefined;
    auto findPredefined = [&](const std::string& boardId) -> std::unique_ptr<InitialShape> {
        // The first board with the id wins, so a later duplicate is never returned from here.
        for (const InitialShapePredefined& board : predefined)
            if (board.Id == boardId) return std::make_unique<InitialShapePredefined>(board);
        return nullptr;
    };

    if (id == "random") {
        const auto& randoms = InitialShapesConfig.InitialShapesRandom;
        // Searches from the back for the first row whose step has been reached. With rows at 1, 3
        // and 5, difficulty 4 rejects 5 and takes 3. This finds the highest reached step only
        // while rows are listed in ascending Difficulty, as nothing here sorts them; below the
        // lowest step the result is null.
        for (auto it = randoms.rbegin(); it != randoms.rend(); ++it)
            if (it->Difficulty <= difficulty) return std::make_unique<InitialShapeRandom>(*it);
        return nullptr;
    }
    if (id.starts_with("random_shape")) {
        const InitialShapeRandomShape* choice = nullptr;
        for (const InitialShapeRandomShape& entry : InitialShapesConfig.InitialShapesRandomShape)
            if (entry.Id == id) {
                choice = &entry;
                break;
            }
        if (choice == nullptr) return nullptr;
        engine::Random& random = engine::Random::Shared();
        if (choice->ShapeIds.empty()) {
            // Checked before the draw, because there is no valid index into an empty list.
            if (predefined.empty()) return nullptr;
            return std::make_unique<InitialShapePredefined>(
                predefined[static_cast<size_t>(random.NextBelow(predefined.size()))]);
        }
        // The draw happens once: if the chosen id names no designed board the result is null, even
        // when other ids in the list would match.
        return findPredefined(choice->ShapeIds[static_cast<size_t>(random.NextBelow(choice->ShapeIds.size()))]);
    }
    return findPredefined(id);
}

} // namespace LevelDesign
