#pragma once
// The UI rectangle of a GameObject, the transform every object carries. The rectangle is placed by its
// anchors (normalized points of the parent's rectangle), its pivot (normalized point of its own rectangle
// that sits at the local origin), its anchored position (the pivot's offset from the anchor reference
// point: the anchors' rectangle interpolated at the pivot) and its size delta (its size minus the anchors'
// span). Local space is centred on the pivot, x right, y up; world space is screen pixels with the origin
// at the lower-left corner of the window, which is what a Canvas maps its children into.
//
// Invariant: the anchored position is the source of truth for where the pivot sits, so a parent that
// grows moves anchored children with it. `localPosition` (a plain field of Transform) is kept equal to
// reference point + anchored position: geometry queries read the up-to-date value at once, and the
// renderer writes it back every frame for code that reads the field directly. A direct write of
// `localPosition.xy` is taken as a position in the current geometry (the anchored position follows).
#include "engine/core/Transform.h"
#include "engine/math/Matrix2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // The pivot's offset from the anchor reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Sets localPosition (x, y and z) and takes it as the new place of the pivot.
    void SetLocalPosition(Vector3 position);
    // The local position the geometry uses right now (equal to `localPosition` after a sync).
    Vector3 EffectiveLocalPosition() const;

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Makes the rectangle `size` long along the axis without moving anchors or pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` away from it and `size` long (layout groups).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors spanning the whole parent with no offsets.
    void Stretch();

    // Matrices: local → parent, local → world, world → local.
    Matrix2D localToParentMatrix() const;
    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    // World position of the pivot (z is the local z summed up the chain); setting it moves the pivot there.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    // World turn about z in degrees, and the scale the world matrix carries.
    float worldRotationZ() const { return localToWorldMatrix().RotationDegrees(); }
    Vector3 lossyScale() const;

    Vector2 TransformPoint(Vector2 local) const { return localToWorldMatrix().TransformPoint(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return worldToLocalMatrix().TransformPoint(world); }
    Vector2 TransformVector(Vector2 local) const { return localToWorldMatrix().TransformVector(local); }
    Vector2 InverseTransformVector(Vector2 world) const {
        return worldToLocalMatrix().TransformVector(world);
    }

    // Corners in order lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> GetLocalCorners() const;
    std::array<Vector2, 4> GetWorldCorners() const;

    // The parent's rectangle (in the parent's local space); an empty rectangle at 0 for a root.
    Rect parentRect() const;
    // The anchor reference point in the parent's local space.
    Vector2 AnchorReference() const;

    // Geometry from a known parent rectangle, for walks that go top-down (renderer, layout).
    Rect RectIn(const Rect& parentRect) const;
    Matrix2D LocalMatrixIn(const Rect& parentRect) const;
    // Writes the current effective position into `localPosition`; the renderer calls it top-down.
    void SyncIn(const Rect& parentRect);
    void Sync() { SyncIn(parentRect()); }

    // After a move to a new parent: sets the local values so that the world matrix stays `world`.
    void KeepWorldMatrix(const Matrix2D& world);

private:
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    Vector2 EffectiveLocalIn(const Rect& parentRect) const;
    bool LocalPositionWritten() const { return !(localPosition.XY() == _syncedLocal); }

    Vector2 _anchored{0, 0};    // the anchored position as last synced
    Vector2 _syncedLocal{0, 0}; // localPosition.xy as last synced; a different value means a direct write
};

} // namespace engine
