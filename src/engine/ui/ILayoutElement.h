#pragma once
// What a UI object asks of the layout: minimum, preferred and flexible sizes per axis, and a priority
// that decides which of several elements on one object is heard. A negative value means "no opinion", so
// an element can speak for one axis only. The layout calls CalculateLayoutInputHorizontal before reading
// widths and CalculateLayoutInputVertical before reading heights, children before parents.
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

} // namespace engine
