#pragma once
// The "loader" scene, where the game starts: the logo animation, then on a first run the consent popup
// (checkbox, privacy link, and a play button shown only while the box is ticked), then the game scene
// loads. It goes to the "game" scene, or to the level selection while the game has no game scene.
#include <string>

namespace engine {
class Engine;
}

namespace pairpath {

inline constexpr const char* LoaderSceneName = "loader";

void RegisterLoaderScene(engine::Engine& engine);
// The scene the loader leaves for, among those registered.
std::string LoaderTargetScene(const engine::Engine& engine);

} // namespace pairpath
