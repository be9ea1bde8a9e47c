/*
 * Checks the shipped settings and the reader that builds settings from JSON, without a scene.
 * Shapes are compared as sorted lists of tile offsets, so neither their ids nor the order of their
 * tiles matters. The layout test works out the board's geometry on its own and holds the tile
 * positions against it. Refused input must give an empty result and leave its reason in the log.
 */
#include "engine/core/Log.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(GamePlaySettingsTest, ShippedCatalogueHoldsTheUsualShapes) {
    const auto settings = GamePlaySettings::Shipped();
    std::set<std::vector<ShapeBits::Offset>> kinds;
    for (const ShapeTemplate& shape : settings->allBlockShapes) {
        auto tiles = ShapeBits::FromTemplate(shape).Tiles();
        // Two lists with the same tiles in another order would count as different in the set, so
        // they are sorted here and again before each lookup.
        std::sort(tiles.begin(), tiles.end());
        kinds.insert(tiles);
    }
    auto has = [&](std::vector<std::string> rows) {
        ShapeTemplate shape;
        // The width is taken from the first row, so the drawing needs at least one row and rows of
        // equal length.
        shape.rowSize = static_cast<int>(rows.size());
        shape.columnSize = static_cast<int>(rows[0].size());
        shape.tiles.clear();
        for (auto& row : rows)
            for (char c : row) shape.tiles.push_back(c == '#');
        // Any quarter-turn counts: every dealt shape is turned at random.
        for (int turns = 0; turns < 4; ++turns) {
            auto tiles = ShapeBits::FromTemplate(shape, turns).Tiles();
            std::sort(tiles.begin(), tiles.end());
            if (kinds.count(tiles)) return true;
        }
        return false;
    };
    const std::vector<std::vector<std::string>> usual{
        {"#"},         {"##"},          {"###"},          {"####"},        {"#####"},         {"##", "##"},
        {"###", "###", "###"}, {"#.", "#.", "##"}, {".#", ".#", "##"}, {"###", ".#."},   {".##", "##."},
        {"##.", ".##"}, {"#.", "##"},   {"#..", "#..", "###"}};
    for (const auto& rows : usual) EXPECT_TRUE(has(rows)) << rows[0] << "/" << rows.size();

    const ShapeTemplate* single = settings->FindShape("1x1");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Size(), 1);
}

// With the first tile on a cell's centre, every other tile's centre must land
// inside its own cell's collider for every shape, turn and placement on the
// 9x9 board: tiles step one unit wider than cells and sub-grids add a gap.
TEST(GamePlaySettingsTest, NineByNineLayoutKeepsEveryTileCentreInItsCell) {
    const auto settings = GamePlaySettings::Shipped();
    const GameModeSettings& mode = settings->mode_9X9;
    const int n = 9, s = 3;
    const float b = mode.blockSize, g = mode.blockSpace;
    // Nine cells have eight gaps between them, and three sub-grids add 9 / 3 - 1 = 2 wider ones.
    const float w = n * b + (n - 1) * g + (n / s - 1) * mode.subGridSpace;
    // The integer division index / s counts the sub-grid gaps already crossed: 0 for index 2, 1
    // for index 3. The middle index 4 comes out at 0, so the board is centred on its origin.
    auto centre = [&](int index) { return -(w / 2 - b / 2) + index * (b + g) + (index / s) * mode.subGridSpace; };
    // Slightly less than half a cell, which keeps a tile centre from passing when it lies right on
    // the edge.
    const float half = 0.99f * b / 2;
    ASSERT_LE(w + mode.boardGridThickness, 1080.0f) << "the board must fit the canvas width";

    for (const ShapeTemplate& shape : settings->allBlockShapes) {
        const std::vector<engine::Vector2> layout = BlockShape::TileLayout(shape, mode);
        std::vector<engine::Vector2> tiles;
        std::vector<ShapeBits::Offset> grid;
        for (int r = 0; r < shape.rowSize; ++r)
            for (int c = 0; c < shape.columnSize; ++c)
                if (shape.IsTile(r, c)) {
                    // The layout has an entry for each grid position, row by row, including the
                    // empty ones. Position and grid offset are stored together so that index i
                    // means the same tile in both lists.
                    tiles.push_back(layout[static_cast<size_t>(r * shape.columnSize + c)]);
                    grid.emplace_back(r, c);
                }
        for (int turns = 0; turns < 4; ++turns) {
            auto turn = [turns](engine::Vector2 v) {
                // Turns a point a quarter counter-clockwise with y pointing up: (1, 0) becomes (0,
                // 1).
                for (int i = 0; i < turns; ++i) v = {-v.y, v.x};
                return v;
            };
            auto turnGrid = [turns](ShapeBits::Offset o) {
                // The same turn in grid terms, where rows grow downwards: one column to the right,
                // (0, 1), becomes one row up, (-1, 0). If the two disagreed, tiles would be
                // compared with the wrong cells.
                for (int i = 0; i < turns; ++i) o = {-o.second, o.first};
                return o;
            };
            for (int row = 0; row < n; ++row) {
                for (int column = 0; column < n; ++column) {
                    bool onBoard = true;
                    for (const auto& o : grid) {
                        // Offsets are measured from the first tile, since that is the one put on
                        // (row, column).
                        const auto d = turnGrid({o.first - grid[0].first, o.second - grid[0].second});
                        onBoard = onBoard && row + d.first >= 0 && row + d.first < n && column + d.second >= 0 &&
                                  column + d.second < n;
                    }
                    if (!onBoard) continue;
                    // Starts at 1 because tile 0 sits on its cell's centre by definition.
                    for (size_t i = 1; i < tiles.size(); ++i) {
                        const engine::Vector2 offset = turn(tiles[i] - tiles[0]);
                        const auto d = turnGrid({grid[i].first - grid[0].first, grid[i].second - grid[0].second});
                        const float x = centre(column) + offset.x;
                        // Rows count downwards while y points up, so the row's centre is negated
                        // here and added back in the check below.
                        const float y = -centre(row) + offset.y;
                        ASSERT_LT(std::fabs(x - centre(column + d.second)), half) << shape.id << " turn " << turns;
                        ASSERT_LT(std::fabs(y + centre(row + d.first)), half) << shape.id << " turn " << turns;
                    }
                }
            }
        }
    }
}

struct BadSettingsCase {
    const char* name;
    const char* json;
    const char* logged;
};

class GamePlaySettingsBadTest : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(GamePlaySettingsBadTest, IsRefusedWithItsReason) {
    // The capture must exist before the text is parsed, or the reason would be logged unseen.
    engine::LogCapture log;
    EXPECT_FALSE(GamePlaySettings::FromJson(GetParam().json).has_value());
    // On failure this prints the last logged line, if there is one, to show which reason was given
    // instead.
    EXPECT_TRUE(log.Contains(GetParam().logged)) << (log.Lines().empty() ? "" : log.Lines().back().Text);
}

// Each text is meant to break one rule. In the grid mismatch, rowSize says 2 but one row is drawn;
// in the wrong type, the number 1 is not accepted for true.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamePlaySettingsBadTest,
    ::testing::Values(
        BadSettingsCase{"NotJson", "{", "not a JSON object"},
        BadSettingsCase{"BareArray", "[]", "not a JSON object"},
        BadSettingsCase{"ShapesNotArray", R"({"allBlockShapes": {}})", "allBlockShapes is not an array"},
        BadSettingsCase{"NoId", R"({"allBlockShapes": [{"tiles": ["#"]}]})", "a shape has no id"},
        BadSettingsCase{"RaggedRows", R"({"allBlockShapes": [{"id": "x", "tiles": ["##", "#"]}]})",
                        "rows of different lengths"},
        BadSettingsCase{"StrayCharacter", R"({"allBlockShapes": [{"id": "x", "tiles": ["#x"]}]})",
                        "other than # and ."},
        BadSettingsCase{"NoTile", R"({"allBlockShapes": [{"id": "x", "tiles": [".."]}]})", "has no tile"},
        BadSettingsCase{"GridMismatch", R"({"allBlockShapes": [{"id": "x", "rowSize": 2, "tiles": ["#"]}]})",
                        "declares a grid"},
        BadSettingsCase{"DuplicateId", R"({"allBlockShapes": [{"id": "x", "tiles": ["#"]}, {"id": "x", "tiles": ["##"]}]})",
                        "listed twice"},
        BadSettingsCase{"WrongType", R"({"mode_9X9": {"allowRotation": 1}})", "allowRotation is not a bool"},
        BadSettingsCase{"ZeroBlockSize", R"({"mode_9X9": {"blockSize": 0}})", "blockSize must be above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Members are filled in one by one, so naming two of them in mode_9X9 leaves its others at their
// defaults. A missing catalogue stays empty and is not replaced by the shipped one.
TEST(GamePlaySettingsTest, MissingMembersKeepTheRecordDefaults) {
    auto parsed = GamePlaySettings::FromJson(R"({"mode_9X9": {"allowRotation": true, "blockSize": 90}})");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->mode_9X9.allowRotation);
    EXPECT_FLOAT_EQ(parsed->mode_9X9.blockSize, 90);
    EXPECT_FLOAT_EQ(parsed->mode_9X9.shapeInactiveSize, 0.5f);
    EXPECT_TRUE(parsed->mode_9X9.allowRescueGame);
    EXPECT_EQ(parsed->blockScore, 20);
    EXPECT_TRUE(parsed->allBlockShapes.empty());
}

} // namespace
