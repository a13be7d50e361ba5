#pragma once
// The four sides the board's tiles can slide towards, in the grid's terms: Right to larger x, Left to
// x = 0, Up to the top row (y = 0), Down to larger y. The numbers are the ones the level data and the
// shifting cycle use.
namespace pairpath {

enum class BoardDirection : int { Right = 0, Down = 1, Left = 2, Up = 3 };

} // namespace pairpath
