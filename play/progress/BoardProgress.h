#pragma once

#include "play/progress/BlockSaveData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Block;
class GamePlay;
class ProgressData;
namespace Gameplay {
class ScoreModeMultiplierSpawner;
}

// The board part of a running game: one text per row, cells joined by ",",
// each cell "id-spriteTag-maxHp-hp" with "-hiveId" for a cell of a hive.
class BoardProgress {
public:
    // The id of the hive a cell belongs to, empty when it belongs to none.
    using HiveIdLookup = std::function<std::string(const Block& cell)>;

    // What a restore rebuilt beyond the cells themselves.
    struct RestoreResult {
        // Hive id -> its cells, in the order they were read.
        std::map<std::string, std::vector<Block*>> Hives;
        // Cells that can carry a score multiplier, by their multiplier id.
        std::map<int, Block*> MultiplierCells;
        // Cell texts that did not read cleanly (unknown id or a part that is not a number).
        int UnreadableCells = 0;
    };

    // One saved cell and where it goes.
    struct SavedCell {
        int Row = 0;
        int Col = 0;
        BlockSaveData Data;
    };

    // What a cell holds, as saved. Clamps negative hit points on the cell first, so no save carries them.
    static BlockSaveData CellData(Block& cell, std::string_view hiveId = {});
    static std::string GetIDToSave(Block& cell, std::string_view hiveId = {});
    static std::string GetRowText(const std::vector<Block*>& row, const HiveIdLookup& hiveIdOf = {});
    // Without a lookup the goal tracker's hives are asked.
    static std::vector<std::string> GetGridData(const GamePlay& board, const HiveIdLookup& hiveIdOf = {});
    // Every cell of the board as plain values, row by row (the undo booster's snapshot: no text).
    static std::vector<SavedCell> GetCells(const GamePlay& board, const HiveIdLookup& hiveIdOf = {});

    static BlockSaveData ParseBlockSaveData(std::string_view text);
    // As above; `clean` tells whether every part read as it should.
    static BlockSaveData ParseBlockSaveData(std::string_view text, bool& clean);

    // Writes the record's rows into the board's cells. Rows or cells beyond the
    // board are ignored; cells the record does not reach stay as built. A record
    // with unreadable cells restores the rest and logs one line. A bomb saved
    // with no turns left comes back exploded (0 turns, not counting). Then the
    // goal tracker gets the restored hives and the multiplier values their cells.
    static RestoreResult UpdateBoard(GamePlay& board, const ProgressData* record);
    // The same from plain cells; cells off the board are ignored.
    static RestoreResult UpdateBoard(GamePlay& board, const std::vector<SavedCell>& cells);
    // Values whose cell is gone are logged and dropped; the rest go back to their cells' markers.
    static void RestoreMultipliers(const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner>& spawner,
                                   const std::map<int, Block*>& multiplierCells);

    // Markers still showing a value their run no longer holds (dropped, or an undo took the block away) fade out.
    static void HideStaleMarkers(const GamePlay& board);

    // The id a cell's multiplier value is kept under: the marker's id, or the cell's DictId without one.
    static int MultiplierIdOf(const Block& cell);
};
