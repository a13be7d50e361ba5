#include "engine/ui/GraphicRaycaster.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine {
namespace {

bool InsideMasks(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (auto* mask : o->GetComponents<RectMask2D>())
            if (mask->enabled() && !RectTransformUtility::WorldBounds(o->transform()).Contains(screenPoint))
                return false;
    }
    return true;
}

} // namespace

std::vector<Canvas*> GraphicRaycaster::RootCanvases() {
    std::vector<Canvas*> canvases;
    if (!Engine::Exists()) return canvases;
    auto& engine = Engine::Current();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (const auto& root : scene->roots()) {
            std::vector<Canvas*> found;
            root->GetComponentsInChildren<Canvas>(found, false);
            for (Canvas* c : found)
                if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

bool GraphicRaycaster::IsHit(const Graphic& graphic, Vector2 screenPoint) {
    const GameObject& object = *graphic.gameObject();
    return graphic.raycastTarget && graphic.isActiveAndEnabled() && CanvasGroup::BlocksRaycasts(object) &&
           graphic.Raycast(screenPoint) && InsideMasks(object, screenPoint);
}

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    int depth = 0;
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : RootCanvases()) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (Graphic* g : graphics) {
            ++depth;
            if (!IsHit(*g, screenPoint)) continue;
            results.push_back({g->gameObject(), g, screenPoint, canvas->sortingOrder, depth});
        }
    }
    std::reverse(results.begin(), results.end());
}

RaycastResult GraphicRaycaster::RaycastTop(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results.empty() ? RaycastResult{} : results.front();
}

} // namespace engine
