#pragma once
// Where content sits inside a rectangle: three rows (upper, middle, lower) of three columns (left, centre,
// right). The numbering is row-major from the upper left, so value % 3 is the column and value / 3 the row;
// layout groups read the alignment on an axis from that (0, 0.5 or 1).
namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace engine
