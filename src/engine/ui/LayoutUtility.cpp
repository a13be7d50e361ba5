#include "engine/ui/LayoutUtility.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Labels and images ask for their content's size (priority 0, no min, no flexible), as layout elements
// of their own would.
class ContentElement final : public ILayoutElement {
public:
    ContentElement(float width, float height) : _width(width), _height(height) {}
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override { return _width; }
    float preferredHeight() const override { return _height; }

private:
    float _width, _height;
};

template <class Fn>
void ForEachElement(const GameObject& object, Fn&& fn) {
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* element = dynamic_cast<const ILayoutElement*>(component.get())) {
            fn(*element);
        } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
            fn(ContentElement(text->preferredWidth(), text->preferredHeight()));
        } else if (auto* image = dynamic_cast<const Image*>(component.get())) {
            fn(ContentElement(image->preferredWidth(), image->preferredHeight()));
        }
    }
}

} // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                       float fallback) {
    GameObject* object = rect.gameObject();
    if (!object) return fallback;
    float value = fallback;
    int priority = -1;
    ForEachElement(*object, [&](const ILayoutElement& element) {
        float v = property(element);
        if (v < 0) return;
        int p = element.layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    });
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
