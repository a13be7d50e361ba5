#pragma once
// Position, scale and rotation of a GameObject relative to its parent. Every GameObject has one, as its
// first component; UI objects use the RectTransform kind, which adds the rectangle.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    Vector3 localEulerAngles; // degrees; z turns in the screen plane

    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    void SetParent(Transform* parent, bool worldPositionStays = false);

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
};

} // namespace engine
