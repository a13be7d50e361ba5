#pragma once
// The save system over the preference store: each object's state is one string value under its save
// identifier. Saving does not force the store to disk (every set is already committed). A stored state the
// object cannot read is logged and replaced by the object's first-start state, reported as isDefault, so the
// caller's usual first-start save repairs the key.
#include "framework/saving/ISaveSystem.h"

namespace Framework::Utility {

class PrefsSaveManager : public ISaveSystem {
public:
    void SaveState(const ISaveState& obj) override;
    void LoadState(ISaveState& obj, bool& isDefault) override;
    void LoadState(ISaveState& obj) override;
};

} // namespace Framework::Utility
