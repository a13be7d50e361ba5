#include "engine/ui/CanvasRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CachedCast.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Pass {
    RenderSystem& Render;
    float PixelScale;
    int Height;
    Mesh& Scratch;
    RenderClip Screen; // the drawn area, in the clip's terms; inactive: not known
};

// False when nothing inside the box can reach a drawn pixel: it lies outside the clip or the screen.
bool InSight(const RenderClip& box, const RenderClip& clip, const RenderClip& screen) {
    for (const RenderClip* area : {&clip, &screen}) {
        if (area->Active && (box.X >= area->X + area->Width || box.X + box.Width <= area->X ||
                             box.Y >= area->Y + area->Height || box.Y + box.Height <= area->Y)) {
            return false;
        }
    }
    return true;
}

// An empty overlap stays active with zero size. An inactive clip would mean no clipping at all and
// show what two disjoint masks should hide.
RenderClip Intersect(const RenderClip& a, const RenderClip& b) {
    int x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    int x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    if (x1 <= x0 || y1 <= y0) {
        return {true, 0, 0, 0, 0};
    }
    return {true, x0, y0, x1 - x0, y1 - y0};
}

// The drawable-pixel box (origin top-left) around a rectangle as the world matrix places it.
RenderClip ScreenBox(const Rect& rect, const Matrix2D& world, int height) {
    // All four corners are transformed, because under a rotation any of them can be the outermost.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 p :
         {rect.min(), rect.max(), Vector2{rect.xMin(), rect.yMax()}, Vector2{rect.xMax(), rect.yMin()}}) {
        Vector2 s = world.TransformPoint(p);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    // Rounds outwards and flips y. With a height of 1000 and y from 100.5 to 200.5, the box starts
    // at 799 and is 201 - 100 = 101 high, so it ends at 900 and covers the true span of 799.5 to
    // 899.5.
    return {true, static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(height - hi.y)),
            static_cast<int>(std::ceil(hi.x) - std::floor(lo.x)),
            static_cast<int>(std::ceil(hi.y) - std::floor(lo.y))};
}

void DrawObject(Pass& pass, const GameObject& object, const Matrix2D& parentWorld, const Rect& parentRect,
                float alpha, RenderClip clip) {
    if (!object.activeInHierarchy()) {
        return;
    }
    RectTransform& rt = object.transform();
    rt.SyncIn(parentRect);
    Rect rect = rt.RectIn(parentRect);
    Matrix2D world = parentWorld * rt.LocalMatrixIn(parentRect);

    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            continue;
        }
        if (auto* group = CachedCast::As<CanvasGroup>(component.get())) {
            float a = std::clamp(group->alpha, 0.0f, 1.0f);
            alpha = group->ignoreParentGroups ? a : alpha * a;
        } else if (CachedCast::Is<RectMask2D>(*component)) {
            RenderClip box = ScreenBox(rect, world, pass.Height);
            clip = clip.Active ? Intersect(clip, box) : box;
        }
    }
    if (clip.Active && (clip.Width <= 0 || clip.Height <= 0)) {
        return; // clipped away entirely
    }

    bool inSight = true, looked = false; // whether the rectangle can be seen, looked at once if asked
    for (const auto& component : object.components()) {
        auto* graphic = CachedCast::As<Graphic>(component.get());
        if (!graphic || !graphic->enabled()) {
            continue;
        }
        // A page of a list scrolled away costs no mesh: what draws only inside its rectangle is skipped
        // when the rectangle can't be seen.
        if (graphic->staysInRect() && !std::exchange(looked, true)) {
            inSight = InSight(ScreenBox(rect, world, pass.Height), clip, pass.Screen);
        }
        if (graphic->staysInRect() && !inSight) {
            pass.Render.CountGraphic();
            continue;
        }
        pass.Scratch.Clear();
        graphic->PopulateMesh(pass.Scratch, rect, pass.PixelScale);
        pass.Render.CountGraphic();
        if (!pass.Scratch.empty() && alpha > 0) {
            pass.Render.Submit(pass.Scratch, world, alpha, graphic->mainTexture(), clip);
        }
    }
    for (const auto& child : object.children()) {
        DrawObject(pass, *child, world, rect, alpha, clip);
    }
}

} // namespace

void CanvasRenderer::DrawTree(RenderSystem& render, const GameObject& root, const Matrix2D& view,
                              float pixelScale) {
    static Mesh scratch;
    // Clip boxes flip y against the target's height here, not the window's, because the tree may
    // be going into a texture.
    Pass pass{render, pixelScale, render.targetHeight(), scratch};
    DrawObject(pass, root, view, Rect{}, 1, RenderClip{});
}

void CanvasRenderer::Register() {
    RenderSystem::SetFrameDrawer(&CanvasRenderer::Draw);
}

void CanvasRenderer::Draw(RenderSystem& render) {
    if (!Engine::Exists()) {
        return;
    }
    Canvas::willRenderCanvases().Invoke();
    // Views drawn into textures first, so the canvases that show them show this frame's picture.
    Camera::RenderEnabled(render);
    // The ones pointer rays go through, in the same order, so what is hit is what is seen on top.
    const std::vector<Canvas*> canvases = GraphicRaycaster::RootCanvases();
    static Mesh scratch; // reused from frame to frame: drawing allocates nothing once warm
    for (Canvas* canvas : canvases) {
        canvas->FitToScreen(render.width(), render.height());
        Pass pass{render, canvas->scaleFactor(), render.height(), scratch,
                  RenderClip{true, 0, 0, render.width(), render.height()}};
        DrawObject(pass, *canvas->gameObject(), Matrix2D::Identity(), Rect{}, 1, RenderClip{});
    }
    DrawFocus(render, scratch);
}

// The keyboard focus, plainly: a thick gold frame around the focused control, over everything, while
// the focus was last moved by keys.
void CanvasRenderer::DrawFocus(RenderSystem& render, Mesh& mesh) {
    auto* events = EventSystem::current();
    GameObject* focused = events ? events->currentSelectedGameObject() : nullptr;
    if (!events || !events->focusVisible() || !focused || !focused->activeInHierarchy()) {
        return;
    }
    const Rect box = RectTransformUtility::WorldBounds(focused->transform());
    // The frame grows with the shorter side of the window: 1080 × 1920 gives a scale of 2, so the
    // gap and the thickness are 8 pixels each. Below 540 the scale stays at 1.
    const float scale = std::max(1.0f, std::min(render.width(), render.height()) / 540.0f);
    const float gap = 4 * scale, thick = 4 * scale;
    const Vector2 lo = box.min() - Vector2{gap, gap}, hi = box.max() + Vector2{gap, gap};
    mesh.Clear();
    // The first two bars run the full width including the corners and the side bars fit between
    // them, so no two overlap.
    mesh.AddRect(lo - Vector2{thick, thick}, {hi.x + thick, lo.y}, FocusColor);
    mesh.AddRect({lo.x - thick, hi.y}, hi + Vector2{thick, thick}, FocusColor);
    mesh.AddRect({lo.x - thick, lo.y}, {lo.x, hi.y}, FocusColor);
    mesh.AddRect({hi.x, lo.y}, {hi.x + thick, hi.y}, FocusColor);
    render.Submit(mesh, Matrix2D::Identity(), 1, nullptr, RenderClip{});
}

} // namespace engine
