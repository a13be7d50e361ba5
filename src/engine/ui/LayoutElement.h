#pragma once
// Overrides the layout sizes of its object: each of min, preferred and flexible per axis is either a value
// (>= 0) or "no opinion" (negative, the default), and the element speaks with priority 1 so it beats
// images, labels and nested groups (priority 0). `ignoreLayout` takes the object out of its parent group.
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;

    float minWidth() const override { return _minWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredWidth() const override { return _preferredWidth; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }

    void SetMinWidth(float value) { _minWidth = value; }
    void SetMinHeight(float value) { _minHeight = value; }
    void SetPreferredWidth(float value) { _preferredWidth = value; }
    void SetPreferredHeight(float value) { _preferredHeight = value; }
    void SetFlexibleWidth(float value) { _flexibleWidth = value; }
    void SetFlexibleHeight(float value) { _flexibleHeight = value; }
    void SetLayoutPriority(int value) { _layoutPriority = value; }

private:
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _layoutPriority = 1;
};

} // namespace engine
