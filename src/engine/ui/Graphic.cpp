/*
 * Gives a graphic its defaults: one rectangle filled with its own colour and hit anywhere inside
 * its bounds, with transform and canvas looked up through the owning object on each call, not
 * kept.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return gameObject()->transform();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

void Graphic::PopulateMesh(Mesh& mesh, const Rect& rect, float /*pixelScale*/) {
    mesh.AddRect(rect.min(), rect.max(), color);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

} // namespace engine
