/*
 * Answers for one object what the canvas groups on it and above it add up to: the three queries
 * share one upward walk, and each passes a callback that sees one group at a time and returns
 * false to end the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
// Walks the enabled groups from the object upwards, stopping after one that ignores its parents.
template <class Fn> void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                // Skipped before ignoreParentGroups is read, so a disabled group cannot cut the
                // chain either.
                continue;
            }
            if (!fn(*group)) {
                return;
            }
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            return;
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Clamped per group: alphas of 2 and 0.5 give 0.5, not 1.
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // The first group that says no settles the answer and ends the walk.
        yes = g.interactable;
        return yes;
    });
    return yes;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        yes = g.blocksRaycasts;
        return yes;
    });
    return yes;
}

} // namespace engine
