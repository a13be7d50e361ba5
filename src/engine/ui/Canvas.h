#pragma once
// The root of a drawn UI tree. A root canvas lays itself over the whole screen: its rectangle is the
// reference resolution scaled to the screen the way a canvas scaler set to "scale with screen size" does
// it, so the game can place everything in reference units (1080 × 1920 portrait) whatever the window is.
// Its children draw in hierarchy order: parents before children, earlier siblings before later ones.
// Root canvases draw by sortingOrder (lowest first), equal orders in scene order.
// Invariant: a root canvas's rectangle is resized to the screen at creation and before every frame is
// drawn, so its world space is screen pixels (origin lower-left, y up).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Graphic;

class Canvas : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vector2 referenceResolution{1080, 1920};
    // Expand, the default, fits the whole reference rectangle inside any window (a landscape or square
    // window shows every control; the canvas grows past the reference on the longer side, so stretched
    // backgrounds reach the window's edges). With MatchWidthOrHeight, 0 follows the width (a taller phone
    // shows more height, never less width), 1 the height, in between a logarithmic blend.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    // Screen pixels per canvas unit (1 for a nested canvas's own use; it inherits the root's).
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Fits the root canvas's rectangle to a screen of this size (the render system calls it every frame).
    void FitToScreen(int screenWidth, int screenHeight);
    static float ScaleFor(Vector2 reference, ScreenMatchMode mode, float match, Vector2 screen);

    // Every enabled graphic under this canvas in draw order (the order pointer rays go in reverse).
    void CollectGraphics(std::vector<Graphic*>& graphics) const;

    // Called just before canvases are drawn each frame (layout that must see the final state of the
    // frame). A caller rendering off-screen can move the list aside and put it back afterwards.
    static Event<>& willRenderCanvases();

    void Awake() override;

private:
    float _scaleFactor = 1;
};

} // namespace engine
