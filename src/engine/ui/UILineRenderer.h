#pragma once
// A polyline in the object's local space (relative to its pivot), drawn `lineThickness` wide in the
// graphic's colour. Joins are mitred by default so a thick line with right-angle turns stays one
// continuous band without overlaps (a fading line shows no darker corners); very sharp turns fall back
// to a round join so the mitre never spikes. Round joins and round or square caps are available.
// Consecutive duplicate points are ignored, so a growing line whose head sits on its last corner is fine.
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

class UILineRenderer : public Graphic {
public:
    enum class JoinStyle { Miter, Round };
    enum class CapStyle { Butt, Round, Square };

    std::vector<Vector2> points;
    float lineThickness = 10;
    JoinStyle joinStyle = JoinStyle::Miter;
    CapStyle capStyle = CapStyle::Butt;

    UILineRenderer() { raycastTarget = false; }

    void SetPoints(std::vector<Vector2> newPoints) { points = std::move(newPoints); }
    void PopulateMesh(Mesh& mesh, const Rect& rect, float pixelScale) override;
};

} // namespace engine
