/*
 * Finds changed layouts by polling signatures and rebuilds each affected root. Registration fills
 * g_controllers and installs the phase callback; marks and failed signature checks fill g_pending,
 * which RebuildDirtyLayouts drains. After the rebuilds the signatures are recorded again as the
 * baseline for the next poll. All state is global to this unit and has no locking.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/CachedCast.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/ILayoutSelfController.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Owner and Controller point to the same object through two of its bases: Owner identifies it and
// leads to its transform, Controller supplies the signature.
struct Registered {
    Component* Owner;
    ILayoutController* Controller;
    std::uint64_t Signature = 0;
    bool Recorded = false; // a fresh controller has no signature yet, so its first frame lays it out
};

// Registered controllers are enabled, so their pointers stay valid: they leave the list in OnDisable,
// which the engine also runs when it tears a scene down.
std::vector<Registered> g_controllers;
// Held through Ref because a queued rectangle may be destroyed before the layout phase; Get then
// yields null and the entry is dropped.
std::vector<Ref<RectTransform>> g_pending;
// 0 means that no callback is installed.
int g_phaseCallback = 0;
std::uint64_t g_rebuilds = 0;

bool IsEnabledGroup(const Component& c) {
    return c.isActiveAndEnabled() && CachedCast::Is<ILayoutGroup>(c);
}

bool HasEnabledGroup(const GameObject& object) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [](const auto& c) { return IsEnabledGroup(*c); });
}

bool HasEnabledController(const GameObject& object) {
    return std::any_of(object.components().begin(), object.components().end(), [](const auto& c) {
        return c->isActiveAndEnabled() && CachedCast::Is<ILayoutController>(*c);
    });
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.parent(); p; p = p->parent()) {
        ++depth;
    }
    return depth;
}

// Children first, then the elements of this object; a subtree without elements or groups has nothing to
// tell its parent.
void CalculateInputs(GameObject& object, bool horizontal) {
    std::vector<ILayoutElement*> elements;
    bool hasGroup = false;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (auto* e = CachedCast::As<ILayoutElement>(c.get())) {
            elements.push_back(e);
        }
        hasGroup = hasGroup || CachedCast::Is<ILayoutGroup>(*c);
    }
    // Stops before visiting the children, so elements below a plain object are not calculated in
    // this rebuild unless a root of their own is queued.
    if (elements.empty() && !hasGroup) {
        return;
    }
    for (const auto& child : object.children()) {
        CalculateInputs(*child, horizontal);
    }
    // By now the children have fresh inputs, which a group here can add up.
    for (auto* e : elements) {
        if (horizontal) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

// Self controllers, then groups, then the children; a subtree without controllers here is left alone (a
// controller further down is a root of its own).
void ControlLayout(GameObject& object, bool horizontal) {
    // Sorted into two lists first, so the order of the components on the object doesn't matter.
    std::vector<ILayoutController*> selves, others;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        auto* controller = CachedCast::As<ILayoutController>(c.get());
        if (!controller) {
            continue;
        }
        (CachedCast::Is<ILayoutSelfController>(*c) ? selves : others).push_back(controller);
    }
    if (selves.empty() && others.empty()) {
        return;
    }
    auto run = [horizontal](ILayoutController* c) {
        if (horizontal) {
            c->SetLayoutHorizontal();
        } else {
            c->SetLayoutVertical();
        }
    };
    for (auto* c : selves) {
        run(c);
    }
    for (auto* c : others) {
        run(c);
    }
    // Children come last because their own controllers work within the sizes just set here.
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        ControlLayout(*object.children()[i], horizontal);
    }
}

// Widths are fully set before heights are calculated, so a height may depend on the final width,
// as with wrapped text. Swapping the middle two passes would calculate heights from old widths.
void Rebuild(GameObject& root) {
    ++g_rebuilds;
    CalculateInputs(root, true);
    ControlLayout(root, true);
    CalculateInputs(root, false);
    ControlLayout(root, false);
}

bool IsBelow(const GameObject& object, const GameObject& root) {
    // Starts at the object itself, so a root counts as below itself.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

// Must run after the layout: a group's signature includes its own rectangle size, which the
// rebuild may change. Recorded earlier, it would differ at the next poll and cause another
// rebuild. Null means all controllers.
void RecordSignatures(const GameObject* under) {
    for (auto& r : g_controllers) {
        if (!under || IsBelow(*r.Owner->gameObject(), *under)) {
            r.Signature = r.Controller->LayoutSignature();
            r.Recorded = true;
        }
    }
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    GameObject* root = rect.gameObject();
    if (!root) {
        return;
    }
    // The climb ends at the first parent without an enabled group, even if there is a group
    // further up.
    for (GameObject* p = root->parent(); p && HasEnabledGroup(*p); p = p->parent()) {
        root = p;
    }
    // Neither a parent group nor a controller of its own: there is nothing to lay out.
    if (root == rect.gameObject() && !HasEnabledController(*root)) {
        return;
    }
    RectTransform* rootRect = &root->transform();
    // A root is queued once, so ten changed children of one group still cost one rebuild.
    for (const auto& pending : g_pending) {
        if (pending == rootRect) {
            return;
        }
    }
    g_pending.emplace_back(rootRect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (!rect.gameObject()) {
        return;
    }
    Rebuild(*rect.gameObject());
    // Records only the controllers in this subtree, so the next poll doesn't repeat the work while
    // changes elsewhere are still noticed.
    RecordSignatures(rect.gameObject());
}

void LayoutRebuilder::RebuildDirtyLayouts() {
    for (const auto& r : g_controllers) {
        // Unrecorded controllers are queued without computing a signature.
        if (!r.Recorded || r.Controller->LayoutSignature() != r.Signature) {
            MarkLayoutForRebuild(*r.Owner->transform());
        }
    }
    if (g_pending.empty()) {
        return;
    }

    std::vector<GameObject*> roots;
    for (const auto& pending : g_pending) {
        if (auto* rect = pending.Get(); rect && rect->gameObject()->activeInHierarchy()) {
            roots.push_back(rect->gameObject());
        }
    }
    // Cleared before the rebuilds, so a mark made during one is kept for a later call instead of
    // being wiped.
    g_pending.clear();
    // Outer roots go first because they may resize an inner root, which then lays out in its final
    // size. Roots of equal depth keep their queue order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](GameObject* a, GameObject* b) { return Depth(*a) < Depth(*b); });
    for (auto* root : roots) {
        Rebuild(*root);
    }
    RecordSignatures(nullptr);
}

std::uint64_t LayoutRebuilder::RebuildCount() {
    return g_rebuilds;
}

void LayoutRebuilder::Register(Component& controller) {
    auto* c = dynamic_cast<ILayoutController*>(&controller);
    if (!c) {
        return;
    }
    for (const auto& r : g_controllers) {
        // Registering twice has no effect, so a controller is polled once per frame.
        if (r.Owner == &controller) {
            return;
        }
    }
    g_controllers.push_back({&controller, c});
    // The first controller installs the callback; Unregister removes it with the last one.
    if (g_phaseCallback == 0) {
        g_phaseCallback =
            Engine::Current().AddPhaseCallback(FramePhase::Layout, [] { RebuildDirtyLayouts(); });
    }
}

void LayoutRebuilder::Unregister(Component& controller) {
    std::erase_if(g_controllers, [&](const Registered& r) { return r.Owner == &controller; });
    if (!g_controllers.empty() || g_phaseCallback == 0) {
        return;
    }
    // The last controller may leave during shutdown, when there is no engine to call; the local
    // state is reset either way.
    if (Engine::Exists()) {
        Engine::Current().RemovePhaseCallback(g_phaseCallback);
    }
    g_phaseCallback = 0;
    g_pending.clear();
}

} // namespace engine
