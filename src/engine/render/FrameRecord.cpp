/*
 * Keeps a frame as plain data: one vertex array, one index array and a list of draws, each naming
 * its ranges in the two. After Reset, Add appends a mesh with its state, and AddDraw copies a draw
 * out of another record. Whole records compare with ==, while SameDraw matches single draws
 * wherever their ranges lie. Bounds turns a draw into a pixel box, and PixelBox::Add merges such
 * boxes.
 */
#include "engine/render/FrameRecord.h"

#include "engine/render/SdlBridge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// An empty range's data may be null, which memcmp must not get.
template <typename T> bool SameBytes(const T* a, const T* b, std::size_t count) {
    // Compares bits rather than values, so 0.0 and -0.0 count as different.
    return count == 0 || std::memcmp(a, b, count * sizeof(T)) == 0;
}

} // namespace

bool FrameRecord::Draw::operator==(const Draw& o) const {
    // The offsets count too: equal draws sit at the same place in their records, which lets the
    // record's == compare the arrays as a whole.
    return FirstVertex == o.FirstVertex && VertexCount == o.VertexCount && FirstIndex == o.FirstIndex &&
           IndexCount == o.IndexCount && World.a == o.World.a && World.b == o.World.b &&
           World.c == o.World.c && World.d == o.World.d && World.tx == o.World.tx && World.ty == o.World.ty &&
           Alpha == o.Alpha && Picture == o.Picture && PictureSerial == o.PictureSerial && Clip == o.Clip &&
           RectsOnly == o.RectsOnly;
}

void FrameRecord::Reset(int width, int height, Color clear) {
    Width = width;
    Height = height;
    Clear = clear;
    // Clearing keeps the capacity, so a reused record seldom has to allocate.
    Vertices.clear();
    Indices.clear();
    Draws.clear();
}

void FrameRecord::Add(const Mesh& mesh, const Matrix2D& world, float alpha, const Texture* texture,
                      const RenderClip& clip) {
    Draw draw;
    // The offsets must be read before the inserts below. After a first quad of 4 vertices and 6
    // indices, the next draw starts at vertex 4 and index 6.
    draw.FirstVertex = Vertices.size();
    draw.VertexCount = mesh.vertices.size();
    draw.FirstIndex = Indices.size();
    draw.IndexCount = mesh.indices.size();
    draw.World = world;
    draw.Alpha = alpha;
    draw.Picture = texture;
    draw.PictureSerial = texture ? sdl_bridge::ContentSerial(*texture) : 0;
    draw.Clip = clip;
    draw.RectsOnly = mesh.rectsOnly;
    Vertices.insert(Vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    // Indices are copied unshifted, so they stay relative to the draw's FirstVertex.
    Indices.insert(Indices.end(), mesh.indices.begin(), mesh.indices.end());
    Draws.push_back(draw);
}

bool FrameRecord::operator==(const FrameRecord& o) const {
    // The vertex counts must match before SameBytes reads that many from both sides.
    return Width == o.Width && Height == o.Height && Clear == o.Clear && Draws == o.Draws &&
           Vertices.size() == o.Vertices.size() && Indices == o.Indices &&
           SameBytes(Vertices.data(), o.Vertices.data(), Vertices.size());
}

bool FrameRecord::SameDraw(std::size_t i, const FrameRecord& o, std::size_t j) const {
    const Draw& a = Draws[i];
    const Draw& b = o.Draws[j];
    // FirstVertex and FirstIndex are left out, so a quad stored at vertex 0 here matches the same
    // quad at vertex 4 there.
    return a.VertexCount == b.VertexCount && a.IndexCount == b.IndexCount && a.World.a == b.World.a &&
           a.World.b == b.World.b && a.World.c == b.World.c && a.World.d == b.World.d &&
           a.World.tx == b.World.tx && a.World.ty == b.World.ty && a.Alpha == b.Alpha &&
           a.Picture == b.Picture && a.PictureSerial == b.PictureSerial && a.Clip == b.Clip &&
           a.RectsOnly == b.RectsOnly &&
           SameBytes(Vertices.data() + a.FirstVertex, o.Vertices.data() + b.FirstVertex, a.VertexCount) &&
           SameBytes(Indices.data() + a.FirstIndex, o.Indices.data() + b.FirstIndex, a.IndexCount);
}

void PixelBox::Add(const PixelBox& o) {
    if (o.Area() == 0) {
        return;
    }
    // An empty box is replaced, not merged: min and max with 0,0,0,0 would stretch 10,10,20,20 to
    // 0,0,20,20.
    if (Area() == 0) {
        *this = o;
        return;
    }
    X0 = std::min(X0, o.X0);
    Y0 = std::min(Y0, o.Y0);
    X1 = std::max(X1, o.X1);
    Y1 = std::max(Y1, o.Y1);
}

// The clip is not applied, so the box can exceed what is drawn.
PixelBox FrameRecord::Bounds(std::size_t i) const {
    const Draw& d = Draws[i];
    if (d.VertexCount == 0) {
        return {};
    }
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi = -lo;
    for (std::size_t v = d.FirstVertex; v < d.FirstVertex + d.VertexCount; ++v) {
        const Vector2 p = d.World.TransformPoint(Vertices[v].position);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Far off the canvas (or not a number): anywhere, as far as anyone can tell.
    constexpr float reach = 1e6f;
    if (!(lo.x > -reach && lo.y > -reach && hi.x < reach && hi.y < reach)) {
        return {-1 << 30, -1 << 30, 1 << 30, 1 << 30};
    }
    // Rounds outwards plus one pixel: 2.3 to 7.5 becomes 1 to 9.
    return {static_cast<int>(std::floor(lo.x)) - 1, static_cast<int>(std::floor(lo.y)) - 1,
            static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1};
}

void FrameRecord::AddDraw(const FrameRecord& from, std::size_t i) {
    // A copy, because its offsets change. The source must be another record, since inserting a
    // vector's own range into itself is invalid.
    Draw draw = from.Draws[i];
    const auto vertices = from.Vertices.begin() + static_cast<std::ptrdiff_t>(draw.FirstVertex);
    const auto indices = from.Indices.begin() + static_cast<std::ptrdiff_t>(draw.FirstIndex);
    draw.FirstVertex = Vertices.size();
    draw.FirstIndex = Indices.size();
    Vertices.insert(Vertices.end(), vertices, vertices + static_cast<std::ptrdiff_t>(draw.VertexCount));
    Indices.insert(Indices.end(), indices, indices + static_cast<std::ptrdiff_t>(draw.IndexCount));
    Draws.push_back(draw);
}

} // namespace engine
