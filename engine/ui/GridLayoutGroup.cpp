/*
 * Lays children out in equal cells, in two passes. CalculateLayoutInput reports the size the grid
 * wants, widths first, because a flexible grid's row count follows from the width it was given.
 * SetLayout then sizes the children in the x pass and places them on both axes in the y pass,
 * through SetCells. The column and row counts are worked out anew in each step from the
 * constraint, so a change to one calculation has to be matched in the others.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutHash.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
// Division rounded up: 7 children in lines of 3 need 3 lines. A line length of 0 or less gives one
// line per child.
int CeilDiv(int count, int per) { return per <= 0 ? count : count / per + (count % per != 0 ? 1 : 0); }
} // namespace

void GridLayoutGroup::MixSettings(LayoutHash& hash) const {
    // Each setting that affects the layout is mixed in; one left out could change without changing
    // the hash.
    LayoutGroup::MixSettings(hash);
    hash.Mix(CellSize);
    hash.Mix(Spacing);
    hash.Mix(static_cast<int>(StartCorner));
    hash.Mix(static_cast<int>(StartAxis));
    hash.Mix(static_cast<int>(Constraint));
    hash.Mix(ConstraintCount);
}

void GridLayoutGroup::CalculateLayoutInput(int axis, const LayoutContext& context) {
    LayoutGroup::CalculateLayoutInput(axis, context);
    int count = static_cast<int>(RectChildren().size());
    int fixed = std::max(1, ConstraintCount);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (Constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (Constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // A flexible grid can shrink to one column but prefers a roughly square block: 10
            // children ask for 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        // One gap fewer than columns: 3 columns of 100 with spacing 10 and padding 20 make 20 +
        // 330 - 10 = 340.
        auto width = [&](int columns) { return Padding.Horizontal() + (CellSize.x + Spacing.x) * columns - Spacing.x; };
        SetLayoutInput(0, width(minColumns), width(preferredColumns), -1);
        return;
    }
    int rows = 1;
    if (Constraint == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (Constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
    } else {
        float width = Size(0);
        // The last column needs no gap, hence the added spacing. A width of 340 with padding 20
        // gives 330 / 110 = 3 columns; the 0.001 keeps rounding error from turning that into 2.
        int columns = std::max(1, static_cast<int>(std::floor((width - Padding.Horizontal() + Spacing.x + 0.001f) /
                                                              (CellSize.x + Spacing.x))));
        rows = CeilDiv(count, columns);
    }
    float height = Padding.Vertical() + (CellSize.y + Spacing.y) * rows - Spacing.y;
    SetLayoutInput(1, height, height, -1);
}

void GridLayoutGroup::SetLayout(int axis) {
    // Sizes with the widths, places with the heights, when the rect's size is settled.
    if (axis == 0) {
        for (GameObject* child : RectChildren()) {
            Transform& t = child->GetTransform();
            // Both anchors at the upper left corner make the size delta the child's actual size.
            t.SetAnchors({0, 1}, {0, 1});
            t.SetSizeDelta(CellSize);
        }
        return;
    }
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const auto& children = RectChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    int fixed = std::max(1, ConstraintCount);
    int columns = 1, rows = 1;
    if (Constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = std::max(1, CeilDiv(count, columns));
    } else if (Constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        auto fit = [](float size, float padding, float cell, float spacing) {
            // A step of zero has no finite count, so everything goes on one line; the clamps below
            // bring the number down to the children there are.
            if (cell + spacing <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((size - padding + spacing + 0.001f) / (cell + spacing))));
        };
        columns = fit(Size(0), Padding.Horizontal(), CellSize.x, Spacing.x);
        rows = fit(Size(1), Padding.Vertical(), CellSize.y, Spacing.y);
    }

    int perLine;
    int usedColumns, usedRows;
    if (StartAxis == GridAxis::Horizontal) {
        perLine = columns;
        // Only cells in use count towards the block, so 3 children in a grid 5 columns wide are
        // aligned as a block of 3, not of 5.
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    Vector2 required{usedColumns * CellSize.x + (usedColumns - 1) * Spacing.x, usedRows * CellSize.y + (usedRows - 1) * Spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    bool fromRight = StartCorner == GridCorner::UpperRight || StartCorner == GridCorner::LowerRight;
    bool fromBottom = StartCorner == GridCorner::LowerLeft || StartCorner == GridCorner::LowerRight;

    for (int i = 0; i < count; ++i) {
        // With 3 to a row, child 5 lands in column 2, row 1. Starting from the right in 3 used
        // columns mirrors that column to 0.
        int x = StartAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
        int y = StartAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (CellSize.x + Spacing.x) * x, CellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (CellSize.y + Spacing.y) * y, CellSize.y);
    }
}

} // namespace engine
