#pragma once
// A plain object called once per frame, together with the scene components' per-frame work.
#include "framework/ILifeCycleEvent.h"

namespace Framework::Utility {

class ILifeCycleFrame : public virtual ILifeCycleEvent {
public:
    virtual void DoFrame() = 0;
};

} // namespace Framework::Utility
