#pragma once
// The base of everything a Canvas draws: a colour, a flag telling the event system whether the graphic
// catches pointer rays, and the triangles it contributes (built fresh each frame from its rectangle).
// A graphic draws only while it is enabled, its object is active and it sits under a Canvas; it draws
// after its parent's graphics and before its later siblings (hierarchy order).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class Mesh;
class RectTransform;
class Texture;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The nearest Canvas among this object and its ancestors, or null.
    Canvas* canvas() const;

    // Builds the graphic's triangles for a frame. `rect` is its rectangle in local space; `pixelScale`
    // is how many screen pixels one canvas unit covers (labels rasterise at that size to stay sharp).
    virtual void PopulateMesh(Mesh& mesh, const Rect& rect, float pixelScale);
    // The texture the triangles sample; null draws them in plain vertex colour.
    virtual const Texture* mainTexture() const { return nullptr; }
    // True when every mesh it makes lies inside its rectangle, so it need not be made when the
    // rectangle is out of sight.
    virtual bool staysInRect() const { return false; }

    // True when the screen point falls inside the drawn rectangle; the event system asks only graphics
    // with raycastTarget set.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Colour and alpha helpers the tweens and effects use.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

} // namespace engine
