#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class GameModeSettings;
class ProgressData;

// Builds the run's board: one cell object per position, laid out on the
// board's canvas with coordinates and a checkerboard background.
class BoardGenerator : public engine::Component {
public:
    // Name of the cell template (a Block with its views, a box collider and a
    // rectangle); the built-in cell is registered under DefaultBlockTemplate when unknown.
    std::string blockTemplate = std::string(DefaultBlockTemplate);
    engine::Weak<engine::GameObject> blockRoot;
    engine::Weak<engine::GameObject> boardBorder;
    std::string defaultSpriteTagGrid1 = "Grid1";
    std::string defaultSpriteTagGrid2 = "Grid2";
    int subGridSize = 3;
    int subGridBlocksPerRow = 3;

    // The running-game record is applied afterwards by the restore, not here.
    void GenerateBoard(const ProgressData* progressData = nullptr);
    // Layout formulas; the gaps come from the board record in force.
    float GetStartPointX(float blockSize, int rowSize) const;
    float GetStartPointY(float blockSize, int columnSize) const;
    float GetGridSizeWithoutBorder(float blockSize, int rowSize) const;
    float GetGridSize(float blockSize, int rowSize) const;
    engine::Transform& GetBlockInsideGrid();
    void ResetGame();

    static constexpr std::string_view DefaultBlockTemplate = "BoardBlock";
    // The built-in cell: background image, Block, content/highlight/filled images, hit-point text, collider,
    // and the special views (bomb, star, effect layer, score-multiplier marker).
    static void BuildDefaultBlock(engine::GameObject& root);

private:
    engine::GameObject& RootObject();
};
