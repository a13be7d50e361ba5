#pragma once
// Layout helpers for UI built at run time: lay a new piece out at once, or once and then freeze it (the
// in-game messages do this, so later frames never recompute their layout), and set a scroll position
// once the next frame has laid the content out.
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace Framework::Utility {

class UiUtils {
public:
    UiUtils() = delete;

    // Lays out at once every horizontal or vertical layout group on the object and its parents
    // (inactive ones included), from the object upwards.
    static void RebuildParentLayoutGroups(engine::GameObject* sceneObject);
    // Switches every horizontal or vertical layout group (or every content size fitter) on the object
    // and its children on or off, inactive ones included.
    static void SetChildLayoutsEnabled(engine::GameObject* sceneObject, bool enabled);
    static void SetChildContentFittersEnabled(engine::GameObject* sceneObject, bool enabled);
    // Enables the object's layout groups and content size fitters for this frame's layout (rebuilding
    // the parents' groups at once when asked), and disables them again on the next frame if the object
    // still exists.
    static void UpdateAndDisableLayoutComponentsThisFrame(engine::GameObject* sceneObject,
                                                          bool rebuildLayoutParents);
    // On the next frame: brings the canvases' layout up to date, sets the vertical position (0 bottom,
    // 1 top) and brings them up to date again. Throws std::invalid_argument "scrollRect" when absent.
    static void VerticalScrollNextFrame(engine::ScrollRect* scrollRect, float value);

private:
    static void ForceUpdateCanvases();
};

} // namespace Framework::Utility
