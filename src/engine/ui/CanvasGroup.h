#pragma once
// A fading group: its alpha multiplies into every graphic below it (groups nest by multiplying), and two
// switches the event system reads for the whole subtree: interactable (controls respond) and
// blocksRaycasts (graphics below catch pointer rays at all). A group with ignoreParentGroups starts the
// chain afresh. A disabled group has no effect.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the enabled groups on the object and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    // False when some enabled group on the object or above it (up to one that ignores its parents) says no.
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

} // namespace engine
