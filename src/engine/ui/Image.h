#pragma once
// A sprite (or plain colour when there is none) drawn into the object's rectangle, tinted by `color`.
//   Simple  the sprite stretched over the rectangle (or fitted inside it with preserveAspect);
//   Sliced  nine-slice: the sprite's border keeps its size (divided by pixelsPerUnitMultiplier), the
//           middle stretches; borders wider than the rectangle shrink in proportion;
//   Filled  only a fillAmount share of the picture shows: a horizontal or vertical wipe from fillOrigin,
//           or a radial sweep around the centre starting at fillOrigin, clockwise or not.
// fillAmount is clamped to 0..1 when drawn.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    float preferredWidth() const;
    float preferredHeight() const;

    void PopulateMesh(Mesh& mesh, const Rect& rect, float pixelScale) override;
    const Texture* mainTexture() const override;
    bool staysInRect() const override { return true; } // every type and fill keeps to the rectangle

private:
    Rect DrawRect(const Rect& rect) const;
    Vector2 Uv(Vector2 normalized) const;
    void Simple(Mesh& mesh, const Rect& r) const;
    void Sliced(Mesh& mesh, const Rect& r) const;
    void FilledLinear(Mesh& mesh, const Rect& r, float amount) const;
    void FilledRadial(Mesh& mesh, const Rect& r, float amount) const;
};

} // namespace engine
