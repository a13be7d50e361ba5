#pragma once
// The services a screen relies on, registered as the start-up routine does when it has not run (a scene
// opened by a test or a tool): the save system, the currency system and the level catalogue. Returns why
// the catalogue can't be built, when it can't; the screen then tells the player instead of playing.
#include <optional>
#include <string>

namespace pairpath {

std::optional<std::string> EnsureSceneServices();

} // namespace pairpath
