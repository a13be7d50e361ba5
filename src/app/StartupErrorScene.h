#pragma once
// The screen shown instead of the game when start-up could not build what the game needs (a damaged
// levels or rewards asset): the player reads why, rather than seeing the window vanish.
#include <string>

namespace engine {
class Engine;
}

namespace pairpath {

inline constexpr const char* StartupErrorSceneName = "startup-error";

void RegisterStartupErrorScene(engine::Engine& engine, std::string message);

} // namespace pairpath
