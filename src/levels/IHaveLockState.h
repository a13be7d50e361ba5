#pragma once
// An object that can be locked; displays follow the observable flag as it changes.
#include "framework/values/IObservableValue.h"
#include "levels/IDisplayObject.h"

namespace pairpath {

class IHaveLockState : public virtual IDisplayObject {
public:
    virtual Framework::Utility::IObservableValue<bool>& IsLocked() = 0;
};

} // namespace pairpath
