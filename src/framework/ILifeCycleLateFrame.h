#pragma once
// A plain object called once per frame after every scene component's per-frame work (the late phase).
#include "framework/ILifeCycleEvent.h"

namespace Framework::Utility {

class ILifeCycleLateFrame : public virtual ILifeCycleEvent {
public:
    virtual void DoLateFrame() = 0;
};

} // namespace Framework::Utility
