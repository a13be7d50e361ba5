#pragma once
// The kinds of short sound the game plays; the numbers are what the sound table stores.
namespace pairpath {

enum class AudioType : int { None = 0, Button = 10, Correct = 100, Incorrect = 110 };

} // namespace pairpath
