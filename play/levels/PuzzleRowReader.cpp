/*
 * Turns rows of a puzzle table into PuzzleData records. Read parses the Mode column first, and the
 * flags found there decide which goal columns are looked at; a column whose flag is missing is not
 * read, so bad text in it does no harm. List columns go through ForEachAmountPart and the star and
 * bee columns through ForEachNamedPart, which split the cell and hand each kept pair to a
 * callback. ReadAll applies Read to a whole array.
 */
#include "play/levels/PuzzleRowReader.h"

#include "foundation/utils/AsciiText.h"
#include "foundation/utils/TextSplit.h"
#include "play/levels/LooseJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace LevelDesign {

namespace {

// Parts "key_amount" of a list column, amounts read first: a part with a zero
// or negative amount is dropped whatever its key says.
void ForEachAmountPart(const std::string& cell, std::string_view column,
                       const std::function<void(std::string_view key, int32_t amount)>& add) {
    // "3_10;5_0;7" calls add once, with "3" and 10: "5_0" has no positive amount and "7" has no
    // second piece.
    for (std::string_view part : SplitText(cell, ';')) {
        if (part.empty()) continue;
        std::vector<std::string_view> pieces = SplitText(part, '_');
        // Pieces after the second are ignored, so "a_2_9" reads as key "a" with amount 2.
        if (pieces.size() < 2) continue;
        int32_t amount = LooseJson::ParseInt32(pieces[1], column);
        if (amount > 0) add(pieces[0], amount);
    }
}

// Parts "name_value" whose lower-cased name picks the field; like the list
// columns' amounts, a zero or negative value is dropped.
void ForEachNamedPart(const std::string& cell, std::string_view column,
                      const std::function<void(const std::string& name, int32_t value)>& set) {
    for (std::string_view part : SplitText(cell, ';')) {
        if (part.empty()) continue;
        std::vector<std::string_view> pieces = SplitText(part, '_');
        if (pieces.size() < 2) continue;
        int32_t value = LooseJson::ParseInt32(pieces[1], column);
        // A dropped value means that set is not called, so the field keeps its default.
        if (value > 0) set(AsciiText::ToLower(pieces[0]), value);
    }
}

} // namespace

// Flags are joined by or, so order and repeats do not matter: "Score;CollectGem;score" gives Score
// and CollectGem.
LevelMode PuzzleRowReader::ParseMode(std::string_view cell) {
    LevelMode mode = LevelMode::None;
    for (std::string_view part : SplitText(cell, ';')) {
        std::string name = AsciiText::ToLower(part);
        if (name == "score") mode |= LevelMode::Score;
        else if (name == "removeblock") mode |= LevelMode::RemoveBlock;
        else if (name == "ladybug") mode |= LevelMode::LadyBug;
        else if (name == "collectgem") mode |= LevelMode::CollectGem;
        else if (name == "timebomb") mode |= LevelMode::TimeBomb;
        else if (name == "collectstar") mode |= LevelMode::CollectStar;
        else if (name == "collectbee") mode |= LevelMode::CollectBee;
    }
    return mode;
}

PuzzleData PuzzleRowReader::Read(const nlohmann::json& row) {
    if (!row.is_object()) throw std::runtime_error("puzzle row is not an object: " + row.dump());
    PuzzleData puzzle;
    puzzle.Id = LooseJson::IntOf(row, "Id");
    // Must come before the goal blocks below, which all test puzzle.Mode through Has.
    puzzle.Mode = ParseMode(LooseJson::TextOf(row, "Mode"));

    // The config is created by the flag alone; a missing Score column leaves it present with a
    // score of 0.
    if (puzzle.Has(LevelMode::Score)) puzzle.ScoreModeConfig.emplace().Score = LooseJson::IntOf(row, "Score");

    if (puzzle.Has(LevelMode::RemoveBlock)) {
        std::vector<BlockConfig> blocks;
        ForEachAmountPart(LooseJson::TextOf(row, "Blocks"), "Blocks", [&](std::string_view key, int32_t amount) {
            // The key is parsed only for parts with a positive amount, so "x_0" is dropped quietly
            // while "x_2" throws.
            blocks.push_back({LooseJson::ParseInt32(key, "Blocks"), amount});
        });
        // Set even when no part was kept, so the goal then has an empty list instead of none.
        puzzle.RemoveBlockModeConfig.emplace().Blocks = std::move(blocks);
    }
    if (puzzle.Has(LevelMode::LadyBug)) {
        std::vector<LadyBugConfig> bugs;
        ForEachAmountPart(LooseJson::TextOf(row, "LadyBugs"), "LadyBugs", [&](std::string_view key, int32_t amount) {
            LadyBugConfig bug;
            // The key is a view into the cell text, a temporary that ends with this statement, so
            // the id needs its own copy.
            bug.Id = std::string(key);
            bug.Amount = amount;
            bugs.push_back(std::move(bug));
        });
        puzzle.LadyBugModeConfig.emplace().LadyBugs = std::move(bugs);
    }
    if (puzzle.Has(LevelMode::CollectGem)) {
        std::vector<GemConfig> gems;
        ForEachAmountPart(LooseJson::TextOf(row, "Gems"), "Gems", [&](std::string_view key, int32_t amount) {
            GemConfig gem;
            gem.Id = std::string(key);
            gem.Amount = amount;
            gems.push_back(std::move(gem));
        });
        puzzle.CollectGemModeConfig.emplace().Gems = std::move(gems);
    }
    if (puzzle.Has(LevelMode::TimeBomb)) {
        std::vector<TimeBombConfig> bombs;
        ForEachAmountPart(LooseJson::TextOf(row, "TimeBomb"), "TimeBomb", [&](std::string_view key, int32_t amount) {
            bombs.push_back({LooseJson::ParseInt32(key, "TimeBomb"), amount});
        });
        puzzle.TimeBombModeConfig.emplace().TimeBombs = std::move(bombs);
    }
    if (puzzle.Has(LevelMode::CollectStar)) {
        CollectStarModeConfig stars;
        ForEachNamedPart(LooseJson::TextOf(row, "CollectStar"), "CollectStar",
                         [&](const std::string& name, int32_t value) {
                             // When a name is repeated the last positive value wins:
                             // "init_3;require_5;init_4" leaves InitStars at 4 and AmountRequired
                             // at 5. Other names are ignored.
                             if (name == "init") stars.InitStars = value;
                             else if (name == "require") stars.AmountRequired = value;
                         });
        puzzle.CollectStarModeConfig = stars;
    }
    if (puzzle.Has(LevelMode::CollectBee)) {
        CollectBeeModeConfig bees;
        ForEachNamedPart(LooseJson::TextOf(row, "CollectBee"), "CollectBee",
                         [&](const std::string& name, int32_t value) {
                             // "hive_2;bee_6" gives HiveAmount 2 and BeeRequired 6.
                             if (name == "hive") bees.HiveAmount = value;
                             else if (name == "bee") bees.BeeRequired = value;
                         });
        puzzle.CollectBeeModeConfig = bees;
    }

    std::string initBlocks = LooseJson::TextOf(row, "InitNormalBlocks");
    // Text that is not an integer gives 0 here, where a bad amount in a list column would throw.
    puzzle.InitNormalBlocks = initBlocks.empty() ? 0 : LooseJson::TryParseInt32(initBlocks).value_or(0);
    puzzle.InitialShapeConfig.InitialShapeId = LooseJson::TextOf(row, "InitialShapeId");
    return puzzle;
}

// The result keeps the order of the array. One failing row throws out of the loop, so the caller
// gets the whole table or nothing.
std::vector<PuzzleData> PuzzleRowReader::ReadAll(const nlohmann::json& rows) {
    if (!rows.is_array()) throw std::runtime_error("puzzle table is not an array");
    std::vector<PuzzleData> table;
    table.reserve(rows.size());
    for (const nlohmann::json& row : rows) table.push_back(Read(row));
    return table;
}

} // namespace LevelDesign
