#pragma once
// What an editor offers for a ResourceObject field: packaged data assets of the named type (or derived
// from it), narrowed by the named filter method of the owner.
#include <string>

namespace Framework::Utility {

struct ResourceObjectAttribute {
    std::string Type;
    std::string FilterMethod;
};

} // namespace Framework::Utility
