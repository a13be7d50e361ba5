#pragma once
// Reads the layout sizes of a rectangle from the layout elements on its object. Of the enabled elements,
// the one with the highest priority that has an opinion (a value >= 0) decides; among equal priorities
// the largest value wins. Without any opinion min and flexible are 0, and preferred is never below min.
// Labels and images without a layout element of their own speak for their content (priority 0).
// Axis 0 is horizontal, 1 vertical.
namespace engine {

class ILayoutElement;
class RectTransform;

// All six sizes of a rectangle at once (index 0 horizontal, 1 vertical), for code that needs them all.
struct LayoutSizes {
    float Min[2] = {0, 0};
    float Preferred[2] = {0, 0};
    float Flexible[2] = {0, 0};
};

class LayoutUtility {
public:
    static LayoutSizes GetLayoutSizes(const RectTransform& rect);

    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    // The deciding value of `property` over the enabled elements, or `fallback` when none has an opinion.
    static float GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                   float fallback);
};

} // namespace engine
