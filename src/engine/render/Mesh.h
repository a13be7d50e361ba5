#pragma once
// The triangles one graphic contributes to a frame, in the graphic's local space (relative to its pivot,
// y up). Texture coordinates are normalized over the whole texture with v growing downwards, as the
// texture's rows run. The renderer moves the vertices to the screen and multiplies in the group alpha.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UIVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

class Mesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    // True while the mesh holds only AddRect quads (the renderer draws those as plain rectangle copies
    // when nothing turns them).
    bool rectsOnly = true;

    void Clear() {
        vertices.clear();
        indices.clear();
        rectsOnly = true;
    }
    int AddVertex(Vector2 position, Color color, Vector2 uv = {}) {
        rectsOnly = false;
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) {
        rectsOnly = false;
        indices.insert(indices.end(), {a, b, c});
    }
    // Two triangles over four corners given in order around the quad.
    void AddQuad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3) {
        rectsOnly = false;
        PushQuad(v0, v1, v2, v3);
    }
    // An axis-aligned quad from `min` to `max` with texture coordinates from uvMin (at min) to uvMax.
    // Corners go lower-left, upper-left, upper-right, lower-right.
    void AddRect(Vector2 min, Vector2 max, Color color, Vector2 uvMin = {0, 1}, Vector2 uvMax = {1, 0}) {
        PushQuad({{min.x, min.y}, color, {uvMin.x, uvMin.y}}, {{min.x, max.y}, color, {uvMin.x, uvMax.y}},
                 {{max.x, max.y}, color, {uvMax.x, uvMax.y}}, {{max.x, min.y}, color, {uvMax.x, uvMin.y}});
    }
    bool empty() const { return indices.empty(); }

private:
    void PushQuad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3) {
        int start = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {v0, v1, v2, v3});
        indices.insert(indices.end(), {start, start + 1, start + 2, start, start + 2, start + 3});
    }
};

} // namespace engine
