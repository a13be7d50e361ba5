#pragma once
// The "game" scene: one level at a time in the board area, with the top bar (pause, level number,
// time left, stars), the aid buttons (hint, shuffle, defuser), and the pause, settings, time-up and bomb
// popups. A landscape or near-square window shows the board larger with the bar and the aid buttons
// beside it (LevelScreenLayout). It runs the same with and without a renderer, so tools and tests drive
// it on the virtual clock.
#include <optional>

namespace engine {
class Engine;
}

namespace pairpath {

inline constexpr const char* GameSceneName = "game";

// `level` (catalogue position) is played at once instead of the entry point's choice.
void RegisterGameScene(engine::Engine& engine, std::optional<int> level = std::nullopt);

// The levels screen's choice: the next opening of the game scene plays this catalogue position.
void RequestGameLevel(int position);

} // namespace pairpath
