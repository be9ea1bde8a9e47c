/*
 * Builds a square board of play cells, centred on the root object, from the sizes in the mode
 * settings. Cells are filed row by row into the tutorial GamePlay, which then derives its columns
 * and sub-grids from those rows. The finished board starts dimmed with its colliders off, and each
 * tutorial step opens two middle lines and frames them. UpdateBoardForTutorial finds its cells
 * through the GamePlay, so GenerateBoard has to run first.
 */
#include "play/tutorial/BoardGenerator.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/shapes/GameModeSettings.h"
#include "play/tutorial/GamePlay.h"
#include "shell/theme/ThemeManager.h"

#include <cmath>
#include <string>

namespace Corvend::Tutorial {
namespace {

// Room the highlight frame leaves around the lit lines, in canvas units.
constexpr float FramePadding = 24;

} // namespace

// Prefers the board set on this component while it is live and falls back to the registered one.
// The result can still be null, so callers check it.
GamePlay* BoardGenerator::Board() const {
    if (GamePlay* set = gamePlay.Get(); SceneObjects::IsLive(set)) return set;
    return GamePlay::Registered();
}

// Cells go under blockRoot when it is set, otherwise directly under this component's own object.
engine::GameObject& BoardGenerator::RootObject() {
    engine::GameObject* root = blockRoot.Get();
    return root != nullptr ? *root : GetGameObject();
}

// Adds the cells, one blockSpace between neighbours and one extra subGridSpace between sub-grids.
// With 6 cells of 100, a blockSpace of 5, a subGridSpace of 10 and sub-grids of side 3, there is 6
// / 3 - 1 = 1 sub-grid gap, which gives 600 + 25 + 10 = 635.
float BoardGenerator::GetGridSizeWithoutBorder(float blockSize, int rowSize) const {
    static const GameModeSettings defaults;
    const GamePlay* board = Board();
    const GameModeSettings& settings = board != nullptr ? board->ModeSettings() : defaults;
    const int gaps = rowSize / ::GamePlay::SubGridSide(settings.subGridSize) - 1;
    return static_cast<float>(rowSize) * blockSize + static_cast<float>(rowSize - 1) * settings.blockSpace +
           static_cast<float>(gaps) * settings.subGridSpace;
}

// Centre of the leftmost cell on a board centred at zero: with cells of 100 and a side of 635 that
// is 50 - 317.5 = -267.5.
float BoardGenerator::GetStartPointX(float blockSize, int rowSize) const {
    return blockSize / 2 - GetGridSizeWithoutBorder(blockSize, rowSize) / 2;
}

float BoardGenerator::GetStartPointY(float blockSize, int columnSize) const {
    return GetGridSizeWithoutBorder(blockSize, columnSize) / 2 - blockSize / 2;
}

// The thickness is added once to the whole side, so each edge of a centred border reaches half of
// it beyond the cells.
float BoardGenerator::GetGridSize(float blockSize, int rowSize) const {
    const GamePlay* board = Board();
    const float thickness = board != nullptr ? board->ModeSettings().boardGridThickness : GameModeSettings().boardGridThickness;
    return GetGridSizeWithoutBorder(blockSize, rowSize) + thickness;
}

// Registers the template on first use, then makes one cell from it under the root. The scale is
// set back to one so that the sizes GenerateBoard gives the cell are not scaled by the cell
// itself.
engine::Transform& BoardGenerator::GetBlockInsideGrid() {
    engine::Templates& templates = GetRuntime().Templates();
    if (blockTemplate.empty()) blockTemplate = std::string(::BoardGenerator::DefaultBlockTemplate);
    // The tutorial's cells are the play cells, views and all.
    if (!templates.Exists(blockTemplate)) templates.Register(blockTemplate, &::BoardGenerator::BuildDefaultBlock);
    engine::GameObject* cell = templates.Instantiate(blockTemplate, &RootObject());
    cell->GetTransform().SetLocalScale(engine::Vector3::One());
    return cell->GetTransform();
}

// Does nothing without a board. The settings must be in force on the board before this call, since
// both the cell count and the distances are read from them.
void BoardGenerator::GenerateBoard() {
    GamePlay* board = Board();
    if (board == nullptr) return;
    const GameModeSettings& settings = board->ModeSettings();
    const int n = ::GamePlay::BoardCellsPerSide(settings.boardSize);
    subGridSize = ::GamePlay::SubGridSide(settings.subGridSize);
    subGridBlocksPerRow = n / subGridSize;
    const float b = settings.blockSize;
    const float step = b + settings.blockSpace;
    const float x0 = GetStartPointX(b, n);
    const float y0 = GetStartPointY(b, n);

    // Without a theme manager both shades stay default sprites, and the cells are still built.
    engine::Sprite shades[2];
    if (ThemeManager* themes = ThemeManager::Instance()) {
        shades[0] = themes->GetBlockSpriteWithTag(defaultSpriteTagGrid1);
        shades[1] = themes->GetBlockSpriteWithTag(defaultSpriteTagGrid2);
    }
    const float side = GetGridSizeWithoutBorder(b, n);
    GetTransform().SetSize({side, side});
    if (engine::GameObject* border = boardBorder.Get()) border->GetTransform().SetSize({GetGridSize(b, n), GetGridSize(b, n)});

    // Columns are only emptied here; OnBoardGridReady rebuilds them from the finished rows.
    board->allRows.assign(static_cast<size_t>(n), BlockList{});
    board->allColumns.clear();
    // j is the row and i the column. Appending in this order makes a cell's index in its row equal
    // its column, which GamePlay::GetBlock relies on.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // With the sizes above, step is 105, so column 2 lies at -267.5 + 210 = -57.5 and
            // column 3 at -267.5 + 315 + 10 = 57.5, evenly about the centre.
            engine::Transform& rect = GetBlockInsideGrid();
            // Each full sub-grid before a cell adds one sub-grid gap.
            rect.SetLocalPosition({x0 + static_cast<float>(i) * step + static_cast<float>(i / subGridSize) * settings.subGridSpace,
                                   y0 - static_cast<float>(j) * step - static_cast<float>(j / subGridSize) * settings.subGridSpace, 0});
            rect.SetSize({b, b});
            engine::GameObject& object = rect.GetGameObject();
            // Slightly smaller than the cell, so neighbouring colliders stay apart even when
            // blockSpace is zero.
            if (auto* collider = object.GetComponent<engine::BoxCollider2D>()) collider->Size = {0.99f * b, 0.99f * b};
            object.SetName("block-" + std::to_string(j) + std::to_string(i));
            object.SetActive(true);
            ::Block* cell = object.GetComponent<::Block>();
            // The cell needs its row and column before OnBoardGridReady, which sorts cells into
            // columns and sub-grids by their ids.
            cell->SetBlockLocation(j, i);
            if (auto* background = object.GetComponent<engine::Image>()) background->SetSprite(shades[(i + n * j) % 2]);
            board->allRows[static_cast<size_t>(j)].push_back(cell);
        }
    }
    // The rows have to be complete by now, because this call derives the other lines from them.
    board->OnBoardGridReady();
    DisableEntireBoard();
}

// Switches the collider and the opacity together, so a cell that looks lit is also one a shape can
// hit. It leaves the cell's fill alone.
void BoardGenerator::SetTargetable(::Block& cell, bool on) {
    if (engine::BoxCollider2D* collider = cell.thisCollider.Get()) collider->SetEnabled(on);
    if (auto* picture = cell.GetGameObject().GetComponent<engine::Image>())
        picture->SetColor({1, 1, 1, on ? 1.0f : DimmedAlpha});
}

void BoardGenerator::DisableEntireBoard() {
    if (GamePlay* board = Board())
        for (const BlockList& row : board->allRows)
            for (::Block* cell : row) SetTargetable(*cell, false);
}

// On a 6 x 6 board the lit lines have indices 2 and 3. Their four crossing cells are emptied and
// the other eight lit cells are filled, which leaves a 2 x 2 hole in the centre. Steps other than
// 1 and 2 are ignored.
void BoardGenerator::UpdateBoardForTutorial(int step) {
    GamePlay* board = Board();
    if (board == nullptr || (step != 1 && step != 2)) return;
    const int n = board->BoardSize();
    // A board of fewer than two cells a side gives -1 here and has no pair of middle lines.
    const int first = n / 2 - 1;
    if (first < 0) return;
    // Turns off the columns lit by step 1. Step 1 needs no such call, since GenerateBoard leaves
    // the board dimmed.
    if (step == 2) DisableEntireBoard();
    for (int along = 0; along < n; ++along) {
        for (int line = first; line <= first + 1; ++line) {
            ::Block* cell = step == 1 ? board->GetBlock(along, line) : board->GetBlock(line, along);
            if (cell == nullptr) continue;
            SetTargetable(*cell, true);
            // The crossing with the other middle lines stays open: the only place a shape can go.
            if (along == first || along == first + 1)
                cell->PlaceBlock(BlockID::Empty, true);
            else
                cell->PlaceBlock(BlockID::Block, true, filledBlockSpriteTag);
        }
    }
    ShowHighlightFrame(step == 2);
}

// Measures the frame from the actual cell positions, so the gaps between cells are included
// without being computed again.
void BoardGenerator::ShowHighlightFrame(bool overRows) {
    engine::Image* image = boardHighlightImage.Get();
    GamePlay* board = Board();
    if (image == nullptr || board == nullptr) return;
    const int n = board->BoardSize();
    const int first = n / 2 - 1;
    // Opposite corners of the two lit lines.
    ::Block* from = overRows ? board->GetBlock(first, 0) : board->GetBlock(0, first);
    ::Block* to = overRows ? board->GetBlock(first + 1, n - 1) : board->GetBlock(n - 1, first + 1);
    if (from == nullptr || to == nullptr) return;
    engine::GameObject& frame = image->GetGameObject();
    engine::GameObject* parent = frame.Parent();
    // The frame is placed in its parent's space, so the cells' world positions are converted to
    // that space first.
    auto local = [parent](const ::Block& cell) {
        const engine::Vector2 world = cell.GetTransform().Position().XY();
        return parent != nullptr ? parent->GetTransform().InverseTransformPoint(world) : world;
    };
    const engine::Vector2 a = local(*from), b = local(*to);
    const float cell = board->ModeSettings().blockSize;
    // The distances run between cell centres, so one more cell covers the two outer halves. For
    // columns 2 and 3 in the sizes above, across is 115 + 100 + 24 = 239 and along is 535 + 100 +
    // 24 = 659.
    const float across = (overRows ? std::abs(b.y - a.y) : std::abs(b.x - a.x)) + cell + FramePadding;
    const float along = (overRows ? std::abs(b.x - a.x) : std::abs(b.y - a.y)) + cell + FramePadding;
    // The frame stands over the columns; a quarter-turn lays it over the rows.
    engine::Transform& rect = frame.GetTransform();
    rect.SetSize({across, along});
    rect.SetLocalEulerAngles({0, 0, overRows ? 90.0f : 0.0f});
    const engine::Vector2 centre = (a + b) * 0.5f;
    rect.SetLocalPosition({centre.x, centre.y, 0});
    // Moves the frame after its siblings so that it is drawn over cells added later than it.
    frame.SetAsLastSibling();
    frame.SetActive(true);
}

} // namespace Corvend::Tutorial
