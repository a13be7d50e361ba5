/*
 * Computes a group's depth by carrying its local z outwards, nearest parent first.
 */
#include "framework/SortingGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Framework::Utility {

float SortingGroup::WorldZ() const {
    const engine::GameObject* o = gameObject();
    float z = o->transform().localPosition.z;
    for (const engine::GameObject* p = o->parent(); p; p = p->parent()) {
        // Local z 2 under a parent at 10 with scale 3 gives 10 + 3 * 2 = 16.
        z = p->transform().localPosition.z + p->transform().localScale.z * z;
    }
    return z;
}

} // namespace Framework::Utility
