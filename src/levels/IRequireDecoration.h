#pragma once
// A provider of the object that the displays beside it show (a level button, the level in play). The
// displays watch DecorateObject and follow whatever it is set to; empty means nothing to show.
#include "framework/values/ObservableValue.h"
#include "levels/IDisplayObject.h"

namespace pairpath {

class IRequireDecoration {
public:
    virtual ~IRequireDecoration() = default;
    virtual Framework::Utility::ObservableValue<IDisplayObject*>& DecorateObject() = 0;
};

} // namespace pairpath
