/*
 * Adjusts layout components under a UI object and forces layout passes, either at once or from a
 * callback handed to RoutineRunner. The deferred methods do their immediate work first, then leave
 * a callback that holds an engine::Ref instead of a raw pointer. Each callback tests that Ref and
 * does nothing if the object has gone in the meantime.
 */
#include "framework/UiUtils.h"

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/RoutineRunner.h"
#include "framework/SceneObjectGetComponentsExtensions.h"

#include <stdexcept>

namespace Framework::Utility {

using LayoutGroup = engine::HorizontalOrVerticalLayoutGroup;

void UiUtils::RebuildParentLayoutGroups(engine::GameObject* sceneObject) {
    for (LayoutGroup* group :
         SceneObjectGetComponentsExtensions::ComponentsInParentQuery<LayoutGroup>(sceneObject, true)
             .GetEnumerator()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group->transform());
    }
}

void UiUtils::SetChildLayoutsEnabled(engine::GameObject* sceneObject, bool enabled) {
    SceneObjectGetComponentsExtensions::SetComponentsInChildrenEnabledState<LayoutGroup>(sceneObject, enabled,
                                                                                         true);
}

void UiUtils::SetChildContentFittersEnabled(engine::GameObject* sceneObject, bool enabled) {
    SceneObjectGetComponentsExtensions::SetComponentsInChildrenEnabledState<engine::ContentSizeFitter>(
        sceneObject, enabled, true);
}

void UiUtils::UpdateAndDisableLayoutComponentsThisFrame(engine::GameObject* sceneObject,
                                                        bool rebuildLayoutParents) {
    SetChildLayoutsEnabled(sceneObject, true);
    SetChildContentFittersEnabled(sceneObject, true);
    // The rebuild starts at sceneObject itself, so its own groups have to be switched on before
    // this point.
    if (rebuildLayoutParents) {
        RebuildParentLayoutGroups(sceneObject);
    }
    // The callback outlives this call, and a captured raw pointer could dangle by the time it
    // runs.
    engine::Ref<engine::GameObject> target(sceneObject);
    RoutineRunner::YieldAnCallback(std::nullopt, [target] {
        if (!target) {
            return;
        }
        SetChildLayoutsEnabled(target.Get(), false);
        SetChildContentFittersEnabled(target.Get(), false);
    });
}

void UiUtils::VerticalScrollNextFrame(engine::ScrollRect* scrollRect, float value) {
    if (!scrollRect) {
        throw std::invalid_argument("scrollRect");
    }
    engine::Ref<engine::ScrollRect> target(scrollRect);
    RoutineRunner::YieldAnCallback(std::nullopt, [target, value] {
        if (!target) {
            return;
        }
        // A normalized position is a fraction of the scrollable height, so that height must be
        // current first: with 1000 units of content in a 400 unit view, 0.5 stands for 300 of 600
        // units.
        ForceUpdateCanvases();
        target->SetVerticalNormalizedPosition(value);
        // The second pass lets layouts and listeners react to the new position before drawing.
        ForceUpdateCanvases();
    });
}

// What the canvases do before they are drawn, now: pending layouts first, then the will-render listeners.
void UiUtils::ForceUpdateCanvases() {
    engine::LayoutRebuilder::RebuildDirtyLayouts();
    engine::Canvas::willRenderCanvases().Invoke();
}

} // namespace Framework::Utility
