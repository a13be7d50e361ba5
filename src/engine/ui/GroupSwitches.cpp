/*
 * Both queries run one shared walk from the object up its parent chain, with the CanvasGroup
 * switch to test passed in as a pointer to member.
 */
#include "engine/ui/GroupSwitches.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CachedCast.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

template <bool CanvasGroup::*Switch> bool AllAgree(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* group = CachedCast::As<CanvasGroup>(c.get());
            if (!group || !group->enabled()) {
                continue;
            }
            if (!(group->*Switch)) {
                return false;
            }
            // The stop waits until this object's other groups have been checked, so a later one
            // can still answer false.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            return true;
        }
    }
    return true;
}

} // namespace

bool GroupSwitches::IsInteractable(const GameObject& object) {
    return AllAgree<&CanvasGroup::interactable>(object);
}

bool GroupSwitches::BlocksRaycasts(const GameObject& object) {
    return AllAgree<&CanvasGroup::blocksRaycasts>(object);
}

} // namespace engine
