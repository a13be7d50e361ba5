#pragma once
// An object with a progress from 0 to 1. Nothing in the level catalogue has one; the progress display
// is there for objects that do.
#include "framework/values/IObservableValue.h"
#include "levels/IDisplayObject.h"

namespace pairpath {

class IHaveProgress : public virtual IDisplayObject {
public:
    virtual Framework::Utility::IObservableValue<float>& Progress() = 0;
};

} // namespace pairpath
