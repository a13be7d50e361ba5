#pragma once
// Draws the scene's UI into the render system's frame: every enabled root Canvas of the active and the
// persistent scene in sorting order, each object's graphics in hierarchy order (so later siblings draw
// on top), canvas-group alphas multiplied down the tree, RectMask2D clipping to the screen bounds of
// its rectangle. The first Canvas to wake registers it as the render system's frame drawer.
namespace engine {

class RenderSystem;

class CanvasRenderer {
public:
    static void Register();
    static void Draw(RenderSystem& render);
};

} // namespace engine
