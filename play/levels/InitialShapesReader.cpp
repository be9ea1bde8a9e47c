/*
 * Sorts the rows of the starting-board catalogue into three lists according to their id. ReadAll
 * builds a local config and returns it only at the end, so a throw leaves the caller with nothing
 * partial. Rows keep their table order within each list, which LevelDesign::GetInitialShape relies
 * on when it searches them.
 */
#include "play/levels/InitialShapesReader.h"

#include "engine/core/Log.h"
#include "play/levels/LooseJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace LevelDesign {

namespace {

// Cuts at each separator and keeps empty pieces: "a;;b" gives "a", "", "b", and "a;" gives "a",
// "". Empty text gives one empty piece, not none.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Only negative values are refused here: a block off the board is left out when the
// board is laid, and a colour id without a picture is placed in a random colour.
bool Readable(int row, int col, int colorId) { return row >= 0 && col >= 0 && colorId >= 0; }

} // namespace

InitialShapesConfig InitialShapesReader::ReadAll(const nlohmann::json& rows) {
    // A range loop over a JSON null simply runs zero times, so without this check a null would
    // pass as an empty catalogue.
    if (!rows.is_array()) throw std::runtime_error("initial shapes table is not an array");
    InitialShapesConfig config;
    for (const nlohmann::json& entry : rows) {
        if (!entry.is_object()) throw std::runtime_error("initial shape entry is not an object: " + entry.dump());
        std::string id = LooseJson::TextOf(entry, "id");
        // This is an exact match, while the next branch matches a prefix; an id such as "random_x"
        // fits neither and is read as a designed board.
        if (id == "random") {
            InitialShapeRandom random;
            random.Id = id;
            random.MinCount = LooseJson::IntOf(entry, "min");
            random.MaxCount = LooseJson::IntOf(entry, "max");
            random.Difficulty = LooseJson::IntOf(entry, "diff");
            // An inverted range drops the entry without a log line; equal bounds are kept and fix
            // the count.
            if (random.MaxCount < random.MinCount) continue;
            config.InitialShapesRandom.push_back(std::move(random));
        } else if (id.starts_with("random_shape")) {
            InitialShapeRandomShape randomShape;
            randomShape.Id = id;
            std::string ids = LooseJson::TextOf(entry, "shape_ids");
            // The check keeps ShapeIds empty when no ids are given, which means any designed
            // board; splitting empty text would instead leave one blank id. Repeated ids are kept
            // and weigh the draw: "a;a;b" picks a two times in three.
            if (!ids.empty()) randomShape.ShapeIds = SplitKeepingEmpty(ids, ';');
            config.InitialShapesRandomShape.push_back(std::move(randomShape));
        } else {
            // An entry without blocks is left out, whereas an empty blocks array still yields a
            // board with no blocks.
            if (!LooseJson::Has(entry, "blocks")) continue;
            const nlohmann::json& blocks = entry.at("blocks");
            if (!blocks.is_array()) throw std::runtime_error("InitialShape " + id + " blocks is not an array");
            InitialShapePredefined predefined;
            predefined.Id = id;
            for (const nlohmann::json& block : blocks) {
                int row = LooseJson::IntOf(block, "r");
                int col = LooseJson::IntOf(block, "c");
                int colorId = LooseJson::IntOf(block, "cid");
                if (!Readable(row, col, colorId)) {
                    engine::Log::Error("InitialShape " + id + " has invalid block config: x=" + std::to_string(col) +
                                       ", y=" + std::to_string(row) + ", colorId=" + std::to_string(colorId));
                    // Only this block is lost; the rest of the board is still read.
                    continue;
                }
                // InitialBlock lists the column first, so the order here is the reverse of the
                // reads above.
                predefined.Blocks.push_back({col, row, colorId});
            }
            config.InitialShapesPredefined.push_back(std::move(predefined));
        }
    }
    return config;
}

} // namespace LevelDesign
