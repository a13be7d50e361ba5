/*
 * Computes rectangles, positions and matrices on demand by climbing the parent chain, with no
 * cached results. The methods ending in In take a known parent rectangle instead and spare a
 * top-down walk that climb. Position setters update _anchored, localPosition and _syncedLocal
 * together; when localPosition differs from _syncedLocal, readers treat it as a direct write and
 * derive the anchored position from it.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

namespace {

const RectTransform* ParentOf(const RectTransform& rt) {
    GameObject* p = rt.gameObject() ? rt.gameObject()->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

} // namespace

Rect RectTransform::parentRect() const {
    const RectTransform* p = ParentOf(*this);
    return p ? p->rect() : Rect{};
}

// With a parent 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of 100, the width is 400 + 100
// = 500; a pivot of 0.5 puts the left edge at -250.
Rect RectTransform::RectIn(const Rect& parent) const {
    Vector2 span = Vector2::Scale(parent.size(), anchorMax - anchorMin);
    Vector2 size = span + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
    Vector2 aMin = parent.PointAt(anchorMin);
    Vector2 aMax = parent.PointAt(anchorMax);
    return Lerp2(aMin, aMax, pivot);
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(parentRect());
}

Vector2 RectTransform::EffectiveLocalIn(const Rect& parent) const {
    // A direct write wins until the next sync; otherwise the place follows the parent's current
    // rectangle.
    if (LocalPositionWritten()) {
        return localPosition.XY();
    }
    return AnchorReferenceIn(parent) + _anchored;
}

Vector3 RectTransform::EffectiveLocalPosition() const {
    Vector2 p = EffectiveLocalIn(parentRect());
    return {p.x, p.y, localPosition.z};
}

Vector2 RectTransform::anchoredPosition() const {
    Rect parent = parentRect();
    if (LocalPositionWritten()) {
        return localPosition.XY() - AnchorReferenceIn(parent);
    }
    return _anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 local = AnchorReference() + p;
    _anchored = p;
    localPosition.x = local.x;
    localPosition.y = local.y;
    // Without this the next read would take the new localPosition for a direct write and stop
    // following the parent.
    _syncedLocal = local;
}

void RectTransform::SetLocalPosition(Vector3 p) {
    _anchored = p.XY() - AnchorReference();
    localPosition = p;
    _syncedLocal = p.XY();
}

// Settles which side wins: a direct write becomes the new anchored position, otherwise
// localPosition is rebuilt. If the reference x moves from 400 to 500 with an anchored x of 20,
// localPosition.x goes from 420 to 520.
void RectTransform::SyncIn(const Rect& parent) {
    Vector2 ref = AnchorReferenceIn(parent);
    if (LocalPositionWritten()) {
        _anchored = localPosition.XY() - ref;
    } else {
        Vector2 local = ref + _anchored;
        localPosition.x = local.x;
        localPosition.y = local.y;
    }
    _syncedLocal = localPosition.XY();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With sizeDelta 100, pivot 0.5 and
// anchored 0, offsetMin is -50; setting it to -30 gives sizeDelta 80 and anchored 10, and
// offsetMax stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2::One() - pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    // The pivot shifts by its share of the growth, which holds the lower-left corner still.
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = parentRect();
    if (axis == Axis::Horizontal) {
        // Removes the part the anchors already supply: a size of 300 under a parent 800 wide with
        // anchors 0 and 1 needs a sizeDelta of -500.
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    // SetAnchoredPosition writes both axes, so the untouched one is carried through from here.
    Vector2 anchored = anchoredPosition();
    float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        // With inset 10, size 100 and pivot 0.5, the pivot lands at 60 from the left edge or at
        // -60 from the right one.
        anchored.x = fromEnd ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        anchored.y = fromEnd ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
    }
    SetAnchoredPosition(anchored);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Comes after the anchors, because it computes localPosition from them.
    SetAnchoredPosition({0, 0});
}

Matrix2D RectTransform::LocalMatrixIn(const Rect& parent) const {
    return Matrix2D::TRS(EffectiveLocalIn(parent), localEulerAngles.z, localScale.XY());
}

Matrix2D RectTransform::localToParentMatrix() const {
    return LocalMatrixIn(parentRect());
}

Matrix2D RectTransform::localToWorldMatrix() const {
    Matrix2D m = localToParentMatrix();
    for (const RectTransform* p = ParentOf(*this); p; p = ParentOf(*p)) {
        // Parents multiply from the left, so a point passes through the innermost transform first.
        m = p->localToParentMatrix() * m;
    }
    return m;
}

Vector3 RectTransform::position() const {
    Vector2 p = localToWorldMatrix().translation();
    float z = localPosition.z;
    for (const RectTransform* q = ParentOf(*this); q; q = ParentOf(*q)) {
        z += q->localPosition.z;
    }
    return {p.x, p.y, z};
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* p = ParentOf(*this);
    Vector2 local = p ? p->InverseTransformPoint(world.XY()) : world.XY();
    float z = world.z;
    for (const RectTransform* q = p; q; q = ParentOf(*q)) {
        // Undoes the sum that position() makes: a world z of 10 under ancestors totalling 3 is
        // stored as 7.
        z -= q->localPosition.z;
    }
    SetLocalPosition({local.x, local.y, z});
}

Vector3 RectTransform::lossyScale() const {
    Matrix2D m = localToWorldMatrix();
    Vector2 s = m.AxisScale();
    // A negative determinant means the matrix mirrors. The sign goes to y whichever axis was
    // flipped, as in KeepWorldMatrix.
    if (m.Determinant() < 0) {
        s.y = -s.y;
    }
    float z = localScale.z;
    for (const RectTransform* q = ParentOf(*this); q; q = ParentOf(*q)) {
        z *= q->localScale.z;
    }
    return {s.x, s.y, z};
}

std::array<Vector2, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.yMin()}};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    Matrix2D m = localToWorldMatrix();
    for (auto& c : corners) {
        c = m.TransformPoint(c);
    }
    return corners;
}

// Solves world = parent world * local for the local matrix. Call it once the object has its new
// parent, since that is the parent read here.
void RectTransform::KeepWorldMatrix(const Matrix2D& world) {
    const RectTransform* p = ParentOf(*this);
    Matrix2D local = p ? p->localToWorldMatrix().Inverse() * world : world;
    Vector2 scale = local.AxisScale();
    if (local.Determinant() < 0) {
        scale.y = -scale.y;
    }
    localScale.x = scale.x;
    localScale.y = scale.y;
    // A zero x scale leaves no x axis to measure an angle from, so the old one is kept.
    if (scale.x != 0) {
        localEulerAngles.z = local.RotationDegrees();
    }
    SetLocalPosition({local.tx, local.ty, localPosition.z});
}

} // namespace engine
