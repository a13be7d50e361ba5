#pragma once
// What a frame drew: every submitted mesh with where, how and from which pixels it was drawn, the
// drawable size and the clear colour. Two equal records draw the same pixels, so a frame whose record
// equals the one on screen need not be drawn at all. Draws that touch no common pixel can be drawn in
// either order, so the draws that stayed the same can be kept as a still picture, with the ones that
// changed drawn over it (see StillPlan).
//
//     FrameRecord record;
//     record.Reset(width, height, clear);
//     record.Add(mesh, world, alpha, texture, clip); // for each submitted mesh, in order
//     if (record == shown) { /* nothing to draw */ }
//     record.SameDraw(i, shown, j);                  // draw i here is draw j there, wherever
//     record.Bounds(i);                              // the pixels draw i can touch
#include "engine/math/Color.h"
#include "engine/math/Matrix2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// A box of drawable pixels, origin lower-left as UI world space; empty when X1 <= X0 or Y1 <= Y0.
struct PixelBox {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Overlaps(const PixelBox& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
    void Add(const PixelBox& o);
    double Area() const { return X1 > X0 && Y1 > Y0 ? double(X1 - X0) * (Y1 - Y0) : 0.0; }
};

struct FrameRecord {
    struct Draw {
        std::size_t FirstVertex = 0, VertexCount = 0, FirstIndex = 0, IndexCount = 0;
        Matrix2D World;
        float Alpha = 1;
        const Texture* Picture = nullptr; // compared, never read: it may be gone by the next frame
        std::uint64_t PictureSerial = 0;
        RenderClip Clip;
        bool RectsOnly = false;

        bool operator==(const Draw& o) const;
    };

    int Width = 0, Height = 0;
    Color Clear;
    std::vector<UIVertex> Vertices;
    std::vector<int> Indices;
    std::vector<Draw> Draws;

    void Reset(int width, int height, Color clear);
    void Add(const Mesh& mesh, const Matrix2D& world, float alpha, const Texture* texture,
             const RenderClip& clip);
    // Byte for byte: equal bytes are equal values (a -0 against a 0 only costs a redraw).
    bool operator==(const FrameRecord& o) const;
    // True when both are drawn onto the same size and clear colour.
    bool SameCanvas(const FrameRecord& o) const {
        return Width == o.Width && Height == o.Height && Clear == o.Clear;
    }
    // True when draw i of this record draws exactly what draw j of `o` draws: the same mesh, placed,
    // tinted, clipped and textured alike.
    bool SameDraw(std::size_t i, const FrameRecord& o, std::size_t j) const;
    // Every pixel draw i can change lies in this box (a pixel of margin for rounding).
    PixelBox Bounds(std::size_t i) const;
    // Appends draw i of `from`, its mesh and all.
    void AddDraw(const FrameRecord& from, std::size_t i);
};

} // namespace engine
