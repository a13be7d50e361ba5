#pragma once
// The save system over the preference store: each object's state is one string value under its save
// identifier. Saving does not force the store to disk (every set is already committed).
// A stored state the object cannot read is never simply dropped: its text is first kept under the
// identifier with UnreadableSuffix (named in the log), then the object keeps what it salvaged
// (SalvagedStateError) or gets its first-start state (any other error, reported as isDefault), and that
// state is stored over the damaged text at once, so the fault is met and reported once.
#include "framework/saving/ISaveSystem.h"

#include <string>
#include <string_view>

namespace Framework::Utility {

class PrefsSaveManager : public ISaveSystem {
public:
    static constexpr std::string_view UnreadableSuffix = ".unreadable";

    void SaveState(const ISaveState& obj) override;
    void LoadState(ISaveState& obj, bool& isDefault) override;
    void LoadState(ISaveState& obj) override;

private:
    // Keeps the damaged text under <key>.unreadable and returns that key.
    static std::string KeepAside(const std::string& key, const std::string& text);
};

} // namespace Framework::Utility
