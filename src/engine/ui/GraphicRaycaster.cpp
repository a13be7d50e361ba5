#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/CachedCast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupSwitches.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine {
namespace {

bool InsideMasks(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (CachedCast::Is<RectMask2D>(*c) && c->enabled() &&
                !RectTransformUtility::WorldBounds(o->transform()).Contains(screenPoint)) {
                return false;
            }
        }
    }
    return true;
}

Rect Normalized(const Rect& r) {
    return Rect::MinMax({std::min(r.xMin(), r.xMax()), std::min(r.yMin(), r.yMax())},
                        {std::max(r.xMin(), r.xMax()), std::max(r.yMin(), r.yMax())});
}

// One top-down walk of a canvas in draw order, carrying the world matrix and the raycast switch of the
// groups down, as the renderer does, so each object costs its own matrix and no walk up the hierarchy.
struct Walk {
    Vector2 Point;
    int SortingOrder;
    int& Depth;
    std::vector<RaycastResult>& Hits;

    void Visit(const GameObject& object, const Matrix2D& parentWorld, const Rect& parentRect, bool blocks) {
        if (!object.activeInHierarchy()) {
            return;
        }
        const RectTransform& rt = object.transform();
        Rect rect = rt.RectIn(parentRect);
        Matrix2D world = parentWorld * rt.LocalMatrixIn(parentRect);

        bool resets = false, here = true;
        for (const auto& c : object.components()) {
            if (!c->enabled()) {
                continue;
            }
            if (auto* group = CachedCast::As<CanvasGroup>(c.get())) {
                here = here && group->blocksRaycasts;
                resets = resets || group->ignoreParentGroups;
            } else if (CachedCast::Is<RectMask2D>(*c)) {
                // Nothing below a mask that the point misses can be hit.
                Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
                for (Vector2 p : {rect.min(), rect.max(), Vector2{rect.xMin(), rect.yMax()},
                                  Vector2{rect.xMax(), rect.yMin()}}) {
                    Vector2 s = world.TransformPoint(p);
                    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
                }
                if (!Rect::MinMax(lo, hi).Contains(Point)) {
                    return;
                }
            }
        }
        blocks = resets ? here : blocks && here;

        for (const auto& c : object.components()) {
            auto* graphic = CachedCast::As<Graphic>(c.get());
            if (!graphic || !graphic->enabled()) {
                continue;
            }
            ++Depth;
            if (!graphic->raycastTarget || !blocks || !world.IsInvertible()) {
                continue;
            }
            if (!Normalized(rect).Contains(world.Inverse().TransformPoint(Point))) {
                continue;
            }
            if (!graphic->Raycast(Point)) {
                continue; // a graphic may narrow its hit area
            }
            Hits.push_back({graphic->gameObject(), graphic, Point, SortingOrder, Depth});
        }
        for (const auto& child : object.children()) {
            Visit(*child, world, rect, blocks);
        }
    }
};

// The first canvas on each path down from `object`, when it is enabled: the ones below it are nested
// canvases, which draw (and are hit) as part of it, as the renderer has it.
void FindRootCanvases(const GameObject& object, std::vector<Canvas*>& found) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& c : object.components()) {
        if (auto* canvas = CachedCast::As<Canvas>(c.get())) {
            if (canvas->enabled()) {
                found.push_back(canvas);
            }
            return;
        }
    }
    for (const auto& child : object.children()) {
        FindRootCanvases(*child, found);
    }
}

} // namespace

std::vector<Canvas*> GraphicRaycaster::RootCanvases() {
    std::vector<Canvas*> canvases;
    if (!Engine::Exists()) {
        return canvases;
    }
    auto& engine = Engine::Current();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (const auto& root : scene->roots()) {
            FindRootCanvases(*root, canvases);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

bool GraphicRaycaster::IsHit(const Graphic& graphic, Vector2 screenPoint) {
    const GameObject& object = *graphic.gameObject();
    return graphic.raycastTarget && graphic.isActiveAndEnabled() && GroupSwitches::BlocksRaycasts(object) &&
           graphic.Raycast(screenPoint) && InsideMasks(object, screenPoint);
}

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    int depth = 0;
    for (Canvas* canvas : RootCanvases()) {
        // A root canvas draws from the identity, whatever its object's parents (as the renderer draws it).
        Walk walk{screenPoint, canvas->sortingOrder, depth, results};
        walk.Visit(*canvas->gameObject(), Matrix2D::Identity(), Rect{}, true);
    }
    std::reverse(results.begin(), results.end());
}

RaycastResult GraphicRaycaster::RaycastTop(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results.empty() ? RaycastResult{} : results.front();
}

} // namespace engine
