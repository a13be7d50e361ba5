#pragma once
// The "levels" sandbox scene: the level selection screen over the real catalogue and the progress saved
// in the data folder. Pressing an open level shows which level was chosen. When the catalogue can't be
// built from the packaged texts the scene shows the reason instead.
namespace engine {
class Engine;
}

namespace pairpath {

void RegisterLevelsScene(engine::Engine& engine);

} // namespace pairpath
