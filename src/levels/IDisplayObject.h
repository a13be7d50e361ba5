#pragma once
// Anything a level-selection element can show: a level, a page of levels. The displays on an element
// hold one of these and ask it, by dynamic_cast, for the read interface they need (a name, a lock
// state, stars), so one element template can show any object that offers what its displays read.
namespace pairpath {

class IDisplayObject {
public:
    virtual ~IDisplayObject() = default;

protected:
    IDisplayObject() = default;
    IDisplayObject(const IDisplayObject&) = default;
    IDisplayObject& operator=(const IDisplayObject&) = default;
};

} // namespace pairpath
