#pragma once
// Saving and reloading the currency record (the aid counts, the start counter, the timer switch) through
// the save system, both found in the service container. When either is missing the call logs why, naming
// what was being kept, and returns false.
#include <string_view>

namespace pairpath {

struct CurrencySaving {
    static bool Save(std::string_view what);
    static bool Load(std::string_view what);
};

} // namespace pairpath
