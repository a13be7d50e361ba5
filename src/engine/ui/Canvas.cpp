/*
 * Turns a screen size into a root canvas's scale and rectangle, and gathers the graphics below a
 * canvas in draw order. FitToScreen takes its scale from ScaleFor, stores it and derives the
 * transform from it. Nested canvases are left out of the fitting and read the scale that their
 * root stored.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An inactive object cuts off its whole subtree, a disabled graphic only itself. An object's own
// graphics go in before its children's, which gives the draw order.
void Collect(const GameObject& object, std::vector<Graphic*>& graphics) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
            graphics.push_back(g);
        }
    }
    for (const auto& child : object.children()) {
        Collect(*child, graphics);
    }
}
} // namespace

Event<>& Canvas::willRenderCanvases() {
    static Event<> event;
    return event;
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
        if (auto* c = p->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

float Canvas::scaleFactor() const {
    if (isRootCanvas()) {
        return _scaleFactor;
    }
    return const_cast<Canvas*>(this)->rootCanvas()->_scaleFactor;
}

// A reference of 1080 × 1920 on a 1920 × 1080 screen has sx about 1.78 and sy 0.5625: Expand gives
// 0.5625, Shrink 1.78, and a match of 0.5 their geometric mean, 1.
float Canvas::ScaleFor(Vector2 reference, ScreenMatchMode mode, float match, Vector2 screen) {
    // The fallback keeps the logarithms here and the division in FitToScreen finite when a size is
    // zero.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1;
    }
    float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand:
        return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
    if (!isRootCanvas()) {
        return;
    }
    Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    _scaleFactor = ScaleFor(referenceResolution, screenMatchMode, matchWidthOrHeight, screen);
    auto& rt = gameObject()->transform();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    // The division cancels localScale: 1920 × 1080 at 0.5625 is about 3413 × 1920 units, which
    // scales back to exactly the screen.
    rt.sizeDelta = screen / _scaleFactor;
    rt.localScale = {_scaleFactor, _scaleFactor, 1};
    rt.localEulerAngles = {};
    rt.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

void Canvas::Awake() {
    CanvasRenderer::Register();
    FitToScreen(Screen::width(), Screen::height());
}

void Canvas::CollectGraphics(std::vector<Graphic*>& graphics) const {
    Collect(*gameObject(), graphics);
}

} // namespace engine
