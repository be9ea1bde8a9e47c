/*
 * Builds the grid of cell objects for the current board and hands it over. Generation reads the
 * board's mode settings, derives the start point from the layout formulas, then walks row by row
 * from the top left, instantiating a template for each position and recording the cells in the
 * board's rows. The board is notified only after the last row is in. Old cell objects are not
 * removed by generating; that is the job of the reset, which works on the same root.
 */
#include "play/board/BoardGenerator.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/cells/CellViews.h"
#include "play/shapes/GameModeSettings.h"
#include "shell/theme/ThemeManager.h"

#include <string>

namespace {

// Falls back to default settings while no board exists, so the layout formulas can be called at
// that time too.
const GameModeSettings& Settings() {
    static const GameModeSettings defaults;
    const GamePlay* board = GamePlay::Instance();
    return board != nullptr ? board->ModeSettings() : defaults;
}

int SubGridsPerRow(int cellsPerSide, const GameModeSettings& settings) {
    return cellsPerSide / GamePlay::SubGridSide(settings.subGridSize);
}

// Stretching makes the image follow the cell's size, which GenerateBoard sets only after the
// template has been instantiated.
engine::Image& AddImage(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = parent.CreateChild(name);
    child.GetTransform().StretchToParent();
    auto& image = child.AddComponent<engine::Image>();
    image.RaycastTarget = false;
    return image;
}

} // namespace

// The background goes on the root itself because GenerateBoard looks for an Image there to set the
// grid sprite. The special views come last, as they are given the finished Block.
void BoardGenerator::BuildDefaultBlock(engine::GameObject& root) {
    auto& background = root.AddComponent<engine::Image>();
    background.RaycastTarget = false;
    root.AddComponent<engine::BoxCollider2D>();
    auto& block = root.AddComponent<Block>();
    block.blockImage = &AddImage(root, "BlockImage");
    block.highlightImage = &AddImage(root, "HighlightImage");
    block.filledImage = &AddImage(root, "FilledImage");
    engine::GameObject& hpObject = root.CreateChild("TxtHp");
    hpObject.GetTransform().StretchToParent();
    auto& hpText = hpObject.AddComponent<engine::Text>();
    hpText.SetEnabled(false);
    block.txtHp = &hpText;
    block.blockImage->SetEnabled(false);
    CellViews::AddTo(root, block);
}

engine::GameObject& BoardGenerator::RootObject() {
    engine::GameObject* root = blockRoot.Get();
    return root != nullptr ? *root : GetGameObject();
}

// Sums the cells, the gaps between cells and the extra gaps between sub-grids. Nine cells of 10
// with blockSpace 1, subGridSpace 2 and three sub-grids per row give 90 + 8 + 4 = 102.
float BoardGenerator::GetGridSizeWithoutBorder(float blockSize, int rowSize) const {
    const GameModeSettings& settings = Settings();
    const int p = SubGridsPerRow(rowSize, settings);
    return static_cast<float>(rowSize) * blockSize + static_cast<float>(rowSize - 1) * settings.blockSpace +
           static_cast<float>(p - 1) * settings.subGridSpace;
}

// Centre of the first column when the board is centred on 0. For the width of 102 above and cells
// of 10 this is -(51 - 5) = -46, and the last column ends up at +46.
float BoardGenerator::GetStartPointX(float blockSize, int rowSize) const {
    return -(GetGridSizeWithoutBorder(blockSize, rowSize) / 2 - blockSize / 2);
}

// Positive, unlike the X start, because rows are laid out downwards from the top.
float BoardGenerator::GetStartPointY(float blockSize, int columnSize) const {
    return GetGridSizeWithoutBorder(blockSize, columnSize) / 2 - blockSize / 2;
}

float BoardGenerator::GetGridSize(float blockSize, int rowSize) const {
    return GetGridSizeWithoutBorder(blockSize, rowSize) + Settings().boardGridThickness;
}

engine::Transform& BoardGenerator::GetBlockInsideGrid() {
    engine::Runtime& runtime = GetRuntime();
    // Registers the built-in cell under the configured name if that name is unknown, so
    // Instantiate below has a template to find. Later cells reuse the registration.
    if (!runtime.Templates().Exists(blockTemplate)) {
        if (blockTemplate.empty()) blockTemplate = std::string(DefaultBlockTemplate);
        runtime.Templates().Register(blockTemplate, &BoardGenerator::BuildDefaultBlock);
    }
    engine::GameObject* cell = runtime.Templates().Instantiate(blockTemplate, &RootObject());
    cell->GetTransform().SetLocalScale(engine::Vector3::One());
    return cell->GetTransform();
}

void BoardGenerator::GenerateBoard(const ProgressData*) {
    GamePlay* board = GamePlay::Instance();
    if (board == nullptr) return;
    const GameModeSettings& settings = board->ModeSettings();
    const int n = GamePlay::BoardCellsPerSide(settings.boardSize);
    subGridSize = GamePlay::SubGridSide(settings.subGridSize);
    subGridBlocksPerRow = n / subGridSize;

    const float b = settings.blockSize;
    const float g = settings.blockSpace;
    const float w = GetGridSizeWithoutBorder(b, n);
    const float x0 = GetStartPointX(b, n);
    const float y0 = GetStartPointY(b, n);

    board->boardGenerator = this;
    // Cells are appended to allRows below, so pointers from an earlier board must be dropped
    // first.
    board->allRows.clear();
    board->allColumns.clear();

    engine::Sprite grid1, grid2;
    if (Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance()) {
        grid1 = themes->GetBlockSpriteWithTag(defaultSpriteTagGrid1);
        grid2 = themes->GetBlockSpriteWithTag(defaultSpriteTagGrid2);
    }

    GetTransform().SetSize({w, w});
    if (engine::GameObject* border = boardBorder.Get()) {
        const float side = GetGridSize(b, n);
        border->GetTransform().SetSize({side, side});
    }

    float y = y0;
    for (int j = 0; j < n; ++j) {
        BlockList row;
        float x = x0;
        for (int i = 0; i < n; ++i) {
            engine::Transform& rect = GetBlockInsideGrid();
            engine::GameObject& object = rect.GetGameObject();
            rect.SetLocalPosition({x, y, 0});
            rect.SetSize({b, b});
            // Slightly smaller than the cell, so neighbouring colliders do not touch even when
            // blockSpace is 0.
            if (auto* collider = object.GetComponent<engine::BoxCollider2D>()) collider->Size = {0.99f * b, 0.99f * b};
            object.SetName("block-" + std::to_string(j) + std::to_string(i));
            object.SetActive(true);
            Block* cell = object.GetComponent<Block>();
            cell->SetBlockLocation(j, i);
            row.push_back(cell);
            // With an odd n the sprites alternate along rows and columns: for n = 9, row 0 column
            // 0 gives 0 (grid1) and row 1 column 0 gives 9 (grid2).
            if (auto* background = object.GetComponent<engine::Image>())
                background->SetSprite((i + n * j) % 2 == 1 ? grid2 : grid1);
            x += b + g;
            // Widens the step after each complete sub-grid. The gap added after the last column
            // has no effect, since x starts again at x0 for the next row.
            if ((i + 1) % subGridSize == 0) x += settings.subGridSpace;
        }
        board->allRows.push_back(std::move(row));
        y -= b + g;
        if ((j + 1) % subGridSize == 0) y -= settings.subGridSpace;
    }
    // Must stay last: the board needs complete rows and located cells at this point.
    board->OnBoardGridReady();
}

void BoardGenerator::ResetGame() {
    engine::GameObject& root = RootObject();
    for (const auto& child : root.Children())
        if (child && !child->IsDestroying()) GetRuntime().Destroy(*child);
}
