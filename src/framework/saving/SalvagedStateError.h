#pragma once
// Thrown by ISaveState::LoadState when part of a stored state was damaged and the object applied every
// part it could read (a level whose record is damaged starts from its first-start record, the others keep
// their progress). The save system keeps the stored text aside and keeps what the object salvaged rather
// than putting it into its first-start state. The message says what was lost.
#include <stdexcept>

namespace Framework::Utility {

class SalvagedStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Framework::Utility
