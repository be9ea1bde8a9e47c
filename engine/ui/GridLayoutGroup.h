#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
// Flexible fits as many columns (or rows, filling vertically) as the width allows.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of one size, Spacing apart, filled from StartCorner along
// StartAxis: with a horizontal start axis a row is filled before the next
// begins. The block of used cells is placed by the child alignment.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 CellSize{100, 100};
    Vector2 Spacing{0, 0};
    GridCorner StartCorner = GridCorner::UpperLeft;
    GridAxis StartAxis = GridAxis::Horizontal;
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    void CalculateLayoutInput(int axis, const LayoutContext& context) override;
    void SetLayout(int axis) override;

protected:
    void MixSettings(LayoutHash& hash) const override;

private:
    void SetCells();
};

} // namespace engine
