/*
 * Passes hierarchy calls on a transform to its GameObject, where parent and child order are kept,
 * and turns the objects that come back into transforms.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

Transform* Transform::parent() const {
    auto* p = gameObject()->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::GetChild(int index) const {
    return &gameObject()->GetChild(index)->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    RectTransform& self = gameObject()->transform();
    // Read before the parent changes, since the matrix depends on the parent chain;
    // KeepWorldMatrix then uses this old value to keep the object where it was.
    Matrix2D world = self.localToWorldMatrix();
    gameObject()->SetParent(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        self.KeepWorldMatrix(world);
    }
}

int Transform::GetSiblingIndex() const {
    return gameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    gameObject()->SetAsFirstSibling();
}
void Transform::SetAsLastSibling() {
    gameObject()->SetAsLastSibling();
}

} // namespace engine
