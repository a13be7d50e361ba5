#pragma once
// The "widgets" scene: one screen showing every UI piece the engine draws (images in each mode,
// procedural sprites, labels with rich text and alignments, a half-transparent group, a thick polyline,
// particles and an animated panel), for checking the look by eye and in screenshots. Two more pages with
// the controls, lists and layouts follow in a paged view (WidgetsPages).
namespace engine {
class Engine;
}

namespace pairpath {

void RegisterWidgetsScene(engine::Engine& engine);

} // namespace pairpath
