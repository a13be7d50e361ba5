/*
 * Answers how large an object wants to be by asking its enabled components. ForEachElement
 * presents layout elements, labels and images in one form, and for each property the highest
 * priority with an opinion wins, the largest value breaking ties. GetLayoutProperty answers for
 * one property and GetLayoutSizes for all six in a single walk; both must keep the same rule, or
 * callers would get different sizes for the same object.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CachedCast.h"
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

template <class Fn> void ForEachElement(const GameObject& object, Fn&& fn) {
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        const Component* c = component.get();
        // Asked first, so a component that is itself a layout element speaks for itself and is not
        // counted again as a label or image.
        if (auto* element = CachedCast::As<ILayoutElement>(c)) {
            fn(*element);
        } else if (auto* text = CachedCast::As<Text>(c)) {
            // The wrapper is a temporary that lives only for this call, so fn must not keep a
            // reference to it.
            fn(ContentElement(text->preferredWidth(), text->preferredHeight()));
        } else if (auto* image = CachedCast::As<Image>(c)) {
            fn(ContentElement(image->preferredWidth(), image->preferredHeight()));
        }
    }
}

} // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                       float fallback) {
    GameObject* object = rect.gameObject();
    if (!object) {
        return fallback;
    }
    float value = fallback;
    // Starts below the usual priorities 0 and 1, so the first such element with an opinion
    // replaces the fallback, even with a smaller value.
    int priority = -1;
    ForEachElement(*object, [&](const ILayoutElement& element) {
        float v = property(element);
        // Negative means no opinion. The check comes before the priority is looked at, so an
        // element silent on this property doesn't block those of lower priority.
        if (v < 0) {
            return;
        }
        int p = element.layoutPriority();
        // An image asking for 100 at priority 0 loses to a LayoutElement asking for 40 at priority
        // 1, giving 40. Two elements at priority 0 asking for 100 and 60 give 100, in either
        // order.
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    });
    return value;
}

LayoutSizes LayoutUtility::GetLayoutSizes(const RectTransform& rect) {
    // One walk over the components with six running choices, each with its own deciding priority.
    struct Choice {
        float Value = 0;
        int Priority = -1;
        // The same selection as in GetLayoutProperty with a fallback of 0.
        void Offer(float v, int p) {
            if (v < 0) {
                return;
            }
            if (p > Priority) {
                Priority = p;
                Value = v;
            } else if (p == Priority && v > Value) {
                Value = v;
            }
        }
    };
    // Index 0 is width and 1 is height. The choices are separate, so a LayoutElement that sets
    // only minWidth decides the minimum while an image beside it still decides the preferred
    // width.
    Choice min[2], preferred[2], flexible[2];
    if (GameObject* object = rect.gameObject()) {
        ForEachElement(*object, [&](const ILayoutElement& e) {
            int p = e.layoutPriority();
            min[0].Offer(e.minWidth(), p);
            min[1].Offer(e.minHeight(), p);
            preferred[0].Offer(e.preferredWidth(), p);
            preferred[1].Offer(e.preferredHeight(), p);
            flexible[0].Offer(e.flexibleWidth(), p);
            flexible[1].Offer(e.flexibleHeight(), p);
        });
    }
    LayoutSizes sizes;
    for (int axis = 0; axis < 2; ++axis) {
        sizes.Min[axis] = min[axis].Value;
        // Minimum and preferred may come from different components, so the minimum acts as a
        // floor: minimum 50 with preferred 30 reports 50.
        sizes.Preferred[axis] = std::max(min[axis].Value, preferred[axis].Value);
        sizes.Flexible[axis] = flexible[axis].Value;
    }
    return sizes;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (axis == 0) {
        // The lambda captures nothing, which lets it convert to the plain function pointer that
        // GetLayoutProperty takes.
        return GetLayoutProperty(
            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
    }
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? GetLayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : GetLayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // Applies the same floor as GetLayoutSizes, at the cost of a second walk over the components.
    return std::max(GetMinSize(rect, axis), preferred);
}

// Not raised to the minimum or preferred size; with no opinion from any component it is 0.
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (axis == 0) {
        return GetLayoutProperty(
            rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
    }
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

} // namespace engine
