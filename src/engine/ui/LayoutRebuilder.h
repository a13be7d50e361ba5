#pragma once
// Runs the UI layout. Layout controllers (groups, content size fitters) register while they are enabled;
// once per frame, in the engine's layout phase, the rebuilder compares each one's signature with the last
// and queues the layout root of every changed one, together with the roots marked explicitly. Each queued
// root is then rebuilt once, parents before children: sizes are gathered bottom-up and set top-down, widths
// before heights. So any number of changes in a frame cost one rebuild, and an unchanged layout none.
// A layout root is the topmost rectangle reached by walking up through enabled layout groups.
#include <cstdint>

namespace engine {

class Component;
class RectTransform;

class LayoutRebuilder {
public:
    // Queues the layout that `rect` belongs to for this frame's layout phase.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out `rect` and everything below it now, without walking up (sizes that depend on new content).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    // The layout phase: polls the controllers and rebuilds the changed layouts.
    static void RebuildDirtyLayouts();
    // Rebuilds run since start-up; lets tests see that a frame with many changes rebuilds once.
    static std::uint64_t RebuildCount();

    // Layout controllers call these from OnEnable and OnDisable.
    static void Register(Component& controller);
    static void Unregister(Component& controller);
};

} // namespace engine
