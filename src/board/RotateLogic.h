#pragma once
// The rule by which the remaining tiles slide after each match, as a level names it in the levels file
// (stored as its integer; numbered differently from the directions). The board turns it into directions
// (BoardRotateLogic), the level catalogue reads it from each level's record.
namespace pairpath {

enum class RotateLogic : int { None = 0, Left = 1, Up = 2, Right = 3, Down = 4, Around = 5 };

} // namespace pairpath
