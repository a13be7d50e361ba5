#pragma once
// The "widgets" scene: one screen showing every UI piece the engine draws (images in each mode,
// procedural sprites, labels with rich text and alignments, a half-transparent group, a thick polyline,
// particles and an animated panel), for checking the look by eye and in screenshots.
namespace engine {
class Engine;
}

namespace pairpath {

void RegisterWidgetsScene(engine::Engine& engine);

} // namespace pairpath
