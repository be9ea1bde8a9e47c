#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "play/board/BoardGenerator.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Transform;
} // namespace engine

class Block;

namespace Corvend::Tutorial {

class GamePlay;

// Builds the tutorial board from the play cells and lays its two scripted
// patterns: every cell dimmed and untargetable, then two lit middle lines
// whose middle cells are the only empty targets.
class BoardGenerator : public engine::Component {
public:
    // The play cell template; the built-in cell is registered under this name when unknown.
    std::string blockTemplate = std::string(::BoardGenerator::DefaultBlockTemplate);
    engine::Weak<engine::GameObject> blockRoot;
    engine::Weak<engine::GameObject> boardBorder;
    std::string defaultSpriteTagGrid1 = "Grid1";
    std::string defaultSpriteTagGrid2 = "Grid2";
    int subGridSize = 3;
    int subGridBlocksPerRow = 2;
    // The frame laid over the two lines to fill.
    engine::Weak<engine::Image> boardHighlightImage;
    // Sprite tag of the blocks the patterns lay.
    std::string filledBlockSpriteTag = "Block1";
    // Found in the scene when not set.
    engine::Weak<GamePlay> gamePlay;

    void GenerateBoard();
    float GetStartPointX(float blockSize, int rowSize) const;
    float GetStartPointY(float blockSize, int columnSize) const;
    float GetGridSizeWithoutBorder(float blockSize, int rowSize) const;
    float GetGridSize(float blockSize, int rowSize) const;
    engine::Transform& GetBlockInsideGrid();

    // Every cell dimmed with its collider off, so no shape can target it.
    void DisableEntireBoard();
    // Step 1 lights the two middle columns, step 2 the two middle rows.
    void UpdateBoardForTutorial(int step);

    static constexpr float DimmedAlpha = 0.7f;

private:
    GamePlay* Board() const;
    engine::GameObject& RootObject();
    static void SetTargetable(::Block& cell, bool on);
    void ShowHighlightFrame(bool overRows);
};

} // namespace Corvend::Tutorial
