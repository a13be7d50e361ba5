#pragma once
// An object with a star count (a level's best result); displays follow it as it changes.
#include "framework/values/IObservableValue.h"
#include "levels/IDisplayObject.h"

namespace pairpath {

class IHaveStarsProgress : public virtual IDisplayObject {
public:
    virtual Framework::Utility::IObservableValue<int>& Stars() = 0;
};

} // namespace pairpath
