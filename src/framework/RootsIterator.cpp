/*
 * Checks a scene and gathers its roots into a rented list when an enumerator is made.
 */
#include "framework/RootsIterator.h"

#include "framework/SceneUtilities.h"

#include <stdexcept>

namespace Framework::Utility {

namespace {
const engine::Scene& Validated(const engine::Scene* scene) {
    if (!SceneUtilities::IsValid(scene)) {
        throw std::invalid_argument("scene is not valid!");
    }
    return *scene;
}
} // namespace

RootsIterator::Enumerator::Enumerator(const engine::Scene& scene) : _internalList(ObjectListPool::Rent()) {
    SceneUtilities::GetRootObjects(scene, _internalList);
}

RootsIterator::Enumerator RootsIterator::GetEnumerator() const {
    // Validated runs before the constructor, so a bad scene throws before a list is rented.
    return Enumerator(Validated(_scene));
}

} // namespace Framework::Utility
