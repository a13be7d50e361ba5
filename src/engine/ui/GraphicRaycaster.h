#pragma once
// Finds the graphics under a screen point, topmost first: root canvases by sortingOrder (later canvases of
// equal order on top), and within a canvas the hierarchy's draw order, later siblings and children on top.
// A graphic counts when it is enabled on an active object, has raycastTarget set, no canvas group above
// it blocks rays (blocksRaycasts false), the point lies inside its rectangle and inside every rect mask
// above it (so content scrolled out of a viewport cannot be hit).
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster {
public:
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // The topmost hit, or an invalid result.
    static RaycastResult RaycastTop(Vector2 screenPoint);
    // The enabled root canvases of the loaded scenes in draw order.
    static std::vector<Canvas*> RootCanvases();
    static bool IsHit(const Graphic& graphic, Vector2 screenPoint);
};

} // namespace engine
