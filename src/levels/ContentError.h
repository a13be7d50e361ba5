#pragma once
// A packaged content asset ("levels", "rewards", the picture set manifest) can't be used. The message
// names the asset and the fault, e.g. "rewards: two entries for Height 5 (entries 2 and 4)"; the start-up
// routine shows it to the player instead of starting a game without levels or pictures.
#include <stdexcept>
#include <string>

namespace pairpath {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pairpath
