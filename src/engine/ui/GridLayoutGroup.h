#pragma once
// Lays its children out in a grid of equal cells. The children fill the main axis (rows first for
// startAxis Horizontal) from the start corner; the constraint fixes the column or row count, or lets the
// grid take as many columns as fit its width. With FixedRowCount r and startAxis Horizontal, child k sits in
// column k % columns and row k / columns, columns = ceil(count / r): a board built row by row shows cell
// (x, y) at column x, row y from the top. The grid does not size its cells from the children.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2; // at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    // The column and row counts the grid uses for `childCount` children in its current rectangle.
    struct CellCounts {
        int Columns, Rows;
    };
    CellCounts GetCellCounts(int childCount) const;

protected:
    void AddToSignature(LayoutHash& signature, const std::vector<RectTransform*>& children) const override;

private:
    void SetCellsAlongAxis(int axis);
    int ConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
};

} // namespace engine
