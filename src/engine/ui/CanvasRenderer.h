#pragma once
// Draws the scene's UI into the render system's frame: every enabled root Canvas of the active and the
// persistent scene in sorting order, each object's graphics in hierarchy order (so later siblings draw
// on top), canvas-group alphas multiplied down the tree, RectMask2D clipping to the screen bounds of
// its rectangle, then the keyboard focus frame on top. The first Canvas to wake registers it as the render
// system's frame drawer.
#include "engine/math/Color.h"
#include "engine/math/Matrix2D.h"

namespace engine {

class GameObject;
class Mesh;
class RenderSystem;

class CanvasRenderer {
public:
    static void Register();
    static void Draw(RenderSystem& render);
    // One object tree, placed by `view` (its root's parent space to the pixels being drawn into), with
    // labels rasterised at `pixelScale`: what a camera draws of the world.
    static void DrawTree(RenderSystem& render, const GameObject& root, const Matrix2D& view,
                         float pixelScale);

    static constexpr Color FocusColor = Color::FromRgb(0xFFC94A);

private:
    static void DrawFocus(RenderSystem& render, Mesh& mesh);
};

} // namespace engine
