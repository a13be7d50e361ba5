#pragma once
// What an end-of-level reward entry gives, stored as its integer in the rewards file.
namespace pairpath {

enum class RewardType : int { Hint = 0, Shuffle = 1, Star = 2, Diffuse = 3 };

} // namespace pairpath
