#pragma once
// The rule by which the remaining tiles slide after each match, as a level names it in the levels file
// (stored as its integer). The board's shifting code keeps an enumeration of its own with the same
// values; the game player, which sees both layers, converts between them with a cast.
namespace pairpath {

enum class RotateLogic : int { None = 0, Left = 1, Up = 2, Right = 3, Down = 4, Around = 5 };

} // namespace pairpath
