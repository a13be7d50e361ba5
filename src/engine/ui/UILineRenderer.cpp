/*
 * Builds the line's mesh from one quad per segment plus fans for round joins and caps.
 * PopulateMesh drops repeated points, finds each segment's direction and edge points, lets the
 * mitred joints move those edge points, and only then emits the quads. Caps are handled at both
 * ends of that sequence: square ones move the end points before the edges are computed, round ones
 * are added last.
 */
#include "engine/ui/UILineRenderer.h"

#include "engine/render/Mesh.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

Vector2 Normalize(Vector2 v) {
    // A zero vector stays zero instead of being divided by its length; a line that doubles
    // straight back produces one at the joint.
    float m = v.Magnitude();
    return m > 0 ? v / m : Vector2{};
}
Vector2 LeftNormal(Vector2 dir) {
    return {-dir.y, dir.x};
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// A disc (or a part of it, from angle a0 sweeping `sweep` radians) as a fan.
void Fan(Mesh& mesh, Vector2 centre, float radius, float a0, float sweep, Color color, float pixelScale) {
    // About one step per 6 pixels of arc, between 4 and 48: a full circle of radius 10 at scale 1
    // is 62.8 pixels long and gets 11 steps.
    int steps = std::max(4, static_cast<int>(std::ceil(std::abs(sweep) * radius * pixelScale / 6)));
    steps = std::min(steps, 48);
    int c = mesh.AddVertex(centre, color, {0.5f, 0.5f});
    int previous = -1;
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + sweep * i / steps;
        int v = mesh.AddVertex(centre + Vector2{std::cos(a), std::sin(a)} * radius, color, {0.5f, 0.5f});
        if (previous >= 0) {
            mesh.AddTriangle(c, previous, v);
        }
        previous = v;
    }
}

void Quad(Mesh& mesh, Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    mesh.AddQuad({a, color, {0.5f, 0.5f}}, {b, color, {0.5f, 0.5f}}, {c, color, {0.5f, 0.5f}},
                 {d, color, {0.5f, 0.5f}});
}

} // namespace

void UILineRenderer::PopulateMesh(Mesh& mesh, const Rect& /*rect*/, float pixelScale) {
    std::vector<Vector2> p;
    for (Vector2 q : points) {
        // Compared with the last point kept, so neighbours in p are always apart and each segment
        // has a direction.
        if (p.empty() || Vector2::Distance(p.back(), q) > 1e-4f) {
            p.push_back(q);
        }
    }
    float half = lineThickness * 0.5f;
    if (p.size() < 2 || half <= 0) {
        return;
    }
    constexpr float kPi = std::numbers::pi_v<float>;

    std::size_t n = p.size();
    std::vector<Vector2> dirs(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        dirs[i] = Normalize(p[i + 1] - p[i]);
    }

    if (capStyle == CapStyle::Square) {
        p.front() -= dirs.front() * half;
        p.back() += dirs.back() * half;
    }

    // The left and right edge points where segment i starts and where it ends.
    std::vector<Vector2> startL(n - 1), startR(n - 1), endL(n - 1), endR(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vector2 off = LeftNormal(dirs[i]) * half;
        startL[i] = p[i] + off;
        startR[i] = p[i] - off;
        endL[i] = p[i + 1] + off;
        endR[i] = p[i + 1] - off;
    }
    for (std::size_t j = 1; j + 1 < n; ++j) { // interior joint between segment j-1 and j
        Vector2 n0 = LeftNormal(dirs[j - 1]), n1 = LeftNormal(dirs[j]);
        Vector2 m = Normalize(n0 + n1);
        // The cosine of half the turn: 1 going straight on, 0.707 for a right angle, 0 for a full
        // reversal, which the test below sends to the round join before anything is divided by it.
        float cosHalf = Dot(m, n0);
        bool mitre = joinStyle == JoinStyle::Miter && cosHalf > 0.35f; // turns up to about 140 degrees
        if (mitre) {
            // Lengthened so the edges stay half away from the centre line: with half 5, a right
            // angle puts the corner 7.07 from the joint.
            Vector2 off = m * (half / cosHalf);
            // Both segments take the same corner points, so their quads meet without overlapping.
            endL[j - 1] = startL[j] = p[j] + off;
            endR[j - 1] = startR[j] = p[j] - off;
        } else {
            Fan(mesh, p[j], half, 0, 2 * kPi, color, pixelScale);
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Quad(mesh, startR[i], startL[i], endL[i], endR[i], color);
    }

    if (capStyle == CapStyle::Round) {
        auto angle = [](Vector2 v) { return std::atan2(v.y, v.x); };
        // Each half disc sweeps counterclockwise away from the line: for a line going right, the
        // first runs from 90 to 270 degrees and the last from -90 to 90.
        Fan(mesh, p.front(), half, angle(LeftNormal(dirs.front())), kPi, color, pixelScale);
        Fan(mesh, p.back(), half, angle(-LeftNormal(dirs.back())), kPi, color, pixelScale);
    }
}

} // namespace engine
