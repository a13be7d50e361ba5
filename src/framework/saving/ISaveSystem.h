#pragma once
// Stores and restores ISaveState objects. Loading tells the caller through isDefault whether the object got
// its stored state (false) or its first-start state (true), so the caller can store the default at once.
#include "framework/saving/ISaveState.h"

namespace Framework::Utility {

class ISaveSystem {
public:
    virtual ~ISaveSystem() = default;

    virtual void SaveState(const ISaveState& obj) = 0;
    virtual void LoadState(ISaveState& obj, bool& isDefault) = 0;
    virtual void LoadState(ISaveState& obj) = 0;
};

} // namespace Framework::Utility
