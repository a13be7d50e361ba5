#include "engine/ui/LayoutUtility.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/ILayoutElement.h"

#include <algorithm>

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                       float fallback) {
    GameObject* object = rect.gameObject();
    if (!object) return fallback;
    float value = fallback;
    int priority = -1;
    for (const auto& component : object->components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element || !component->isActiveAndEnabled()) continue;
        float v = property(*element);
        if (v < 0) continue;
        int p = element->layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (axis == 0) return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0
                          ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                          : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (axis == 0) return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

} // namespace engine
