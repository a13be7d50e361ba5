#pragma once
// The failure raised for an enumeration value the board has no behaviour for (a direction or a shifting
// rule outside the known ones): a programming or data error, never a state the game can reach by play.
#include <stdexcept>

namespace pairpath {

class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
};

} // namespace pairpath
