#pragma once
// An object the save system can store: its whole state as one string under its save identifier, and back.
// LoadState receives a string that GetState produced earlier; it throws (any std::exception) when the string
// cannot be read, and the save system then puts the object into its first-start state instead. An object
// that could apply the readable parts of a damaged string throws SalvagedStateError after applying them.
#include <string>

namespace Framework::Utility {

class ISaveState {
public:
    virtual ~ISaveState() = default;

    virtual std::string SaveIdentifier() const = 0;
    virtual std::string GetState() const = 0;
    virtual void LoadState(const std::string& state) = 0;
    // The first-start state; used when nothing (or nothing readable) is stored under the identifier.
    virtual void LoadDefaultState() = 0;
};

} // namespace Framework::Utility
