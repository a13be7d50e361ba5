#pragma once
// The UI rectangle of a GameObject: anchors in the parent's rectangle, pivot, anchored position and size
// delta, as a UI layout system lays out canvases. The geometry (world matrix, rect, conversions) lives with
// the UI code; this holds the data every object carries.
#include "engine/Transform.h"
#include "engine/Vector2.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // The pivot's offset from the anchor reference point; the same numbers as localPosition.xy.
    Vector2 anchoredPosition() const { return localPosition.xy(); }
    void SetAnchoredPosition(Vector2 p) {
        localPosition.x = p.x;
        localPosition.y = p.y;
    }
};

} // namespace engine
