/*
 * Arranges children in equal cells, filling line after line along the start axis from the chosen
 * corner. The input methods turn the child count and the constraint into the widths and heights
 * the grid asks for; SetCellsAlongAxis then sizes the children on axis 0 and places them on axis
 * 1. Flexible mode derives its column count from the grid's current width, so that width has to be
 * settled before the vertical calculation runs. All steps work on the same _rectChildren list,
 * whose order decides the cells.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

int CeilDiv(int a, int b) {
    // Rounds up for counts of zero or more: 7 over 3 gives 2 + 1 = 3, and 6 over 3 gives 2. A
    // divisor of zero or less returns the count itself instead of dividing.
    return b <= 0 ? a : a / b + (a % b != 0 ? 1 : 0);
}

// How many cells of `cell` with `gap` between them fit in `inner`; at least one.
int FitCount(float inner, float cell, float gap) {
    if (cell + gap <= 0) {
        // Cells that take up no room would divide by zero below, so all of them count as fitting
        // on one line.
        return INT_MAX;
    }
    // n cells need n - 1 gaps, so one gap is added to the space before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330.001 / 110, so 3. The 0.001 keeps float rounding from
    // losing a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((inner + gap + 0.001f) / (cell + gap))));
}

} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(_rectChildren.size());
    int minColumns = 1, preferredColumns = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        minColumns = preferredColumns = ConstraintCount();
        break;
    case Constraint::FixedRowCount:
        minColumns = preferredColumns = CeilDiv(count, ConstraintCount());
        break;
    case Constraint::Flexible:
        minColumns = 1;
        // Prefers a roughly square grid: 10 children have a root of about 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        break;
    }
    auto width = [&](int columns) {
        // Each column brings a gap and the last one is taken off again: 3 columns of 100 with gaps
        // of 10 make 330 - 10 = 320 plus padding.
        return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(_rectChildren.size());
    int minRows = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        minRows = CeilDiv(count, ConstraintCount());
        break;
    case Constraint::FixedRowCount:
        minRows = ConstraintCount();
        break;
    case Constraint::Flexible: {
        int columns = FitCount(transform()->rect().width - padding.horizontal(), cellSize.x, spacing.x);
        minRows = CeilDiv(count, columns);
        break;
    }
    }
    float height = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

GridLayoutGroup::CellCounts GridLayoutGroup::GetCellCounts(int count) const {
    Rect r = transform()->rect();
    int columns = 1, rows = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = ConstraintCount();
        if (count > columns) {
            rows = CeilDiv(count, columns);
        }
        break;
    case Constraint::FixedRowCount:
        rows = ConstraintCount();
        if (count > rows) {
            columns = CeilDiv(count, rows);
        }
        break;
    case Constraint::Flexible:
        columns = FitCount(r.width - padding.horizontal(), cellSize.x, spacing.x);
        rows = FitCount(r.height - padding.vertical(), cellSize.y, spacing.y);
        break;
    }
    // Only as many lines as the children fill.
    int n = std::max(count, 1);
    // The line length is saved before clamping, since the number of lines follows from it: 5
    // children where 3 columns and 4 rows fit give 3 columns and 5 over 3 rounded up, 2 rows. With
    // no children n is 1, which keeps the clamp bounds in order.
    if (startAxis == Axis::Horizontal) {
        int perLine = columns;
        columns = std::clamp(columns, 1, n);
        rows = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        int perLine = rows;
        rows = std::clamp(rows, 1, n);
        columns = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    return {columns, rows};
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // Sizes go in the horizontal pass (the vertical pass of the children may depend on them), places in the
    // vertical one, when the grid's own height is final too.
    if (axis == 0) {
        for (auto* child : _rectChildren) {
            child->anchorMin = {0, 1};
            child->anchorMax = {0, 1};
            child->sizeDelta = cellSize;
        }
        return;
    }
    int count = static_cast<int>(_rectChildren.size());
    // The unclamped count along the main axis decides the wrap, as the constraint asks.
    Rect r = transform()->rect();
    int perLine = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        // When filling downwards, a fixed column count has to become children per column: 7
        // children in 3 columns put 3 in each, the last column holding 1.
        perLine = startAxis == Axis::Horizontal ? ConstraintCount()
                                                : std::max(1, CeilDiv(count, ConstraintCount()));
        break;
    case Constraint::FixedRowCount:
        perLine = startAxis == Axis::Horizontal ? std::max(1, CeilDiv(count, ConstraintCount()))
                                                : ConstraintCount();
        break;
    case Constraint::Flexible:
        perLine = startAxis == Axis::Horizontal
                      ? FitCount(r.width - padding.horizontal(), cellSize.x, spacing.x)
                      : FitCount(r.height - padding.vertical(), cellSize.y, spacing.y);
        break;
    }
    CellCounts actual = GetCellCounts(count);
    // The size of the filled block without padding, from which the start offset on each axis is
    // found.
    Vector2 required{
        static_cast<float>(actual.Columns) * cellSize.x + static_cast<float>(actual.Columns - 1) * spacing.x,
        static_cast<float>(actual.Rows) * cellSize.y + static_cast<float>(actual.Rows - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // Reads the corner by its number: odd values mirror the columns, 2 and 3 mirror the rows.
    // Reordering that enum would change the layout.
    bool flipX = static_cast<int>(startCorner) % 2 == 1;
    bool flipY = static_cast<int>(startCorner) / 2 == 1;
    for (int i = 0; i < count; ++i) {
        // With 3 per line, child 5 lands at column 2, row 1 when filling across, and at column 1,
        // row 2 when filling down.
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        if (flipX) {
            // Mirrors within the filled columns, not the line length: 2 children where 5 would fit
            // take columns 1 and 0, not 4 and 3.
            x = actual.Columns - 1 - x;
        }
        if (flipY) {
            y = actual.Rows - 1 - y;
        }
        auto* child = _rectChildren[static_cast<std::size_t>(i)];
        SetChildAlongAxis(*child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(*child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

// Adds the grid's own settings that the cell arithmetic reads. A new setting that moves or sizes
// cells belongs here too, or changing it would leave these values the same.
void GridLayoutGroup::AddToSignature(LayoutHash& signature, const std::vector<RectTransform*>&) const {
    signature.Add(static_cast<int>(startCorner))
        .Add(static_cast<int>(startAxis))
        .Add(cellSize)
        .Add(spacing)
        .Add(static_cast<int>(constraint))
        .Add(constraintCount);
}

} // namespace engine
