#pragma once
// What an editor offers for an ObjectPath field: objects carrying the component Type, narrowed by the
// named filter method of the owner.
#include <string>
#include <typeindex>

namespace Framework::Utility {

struct ObjectPathTypeAttribute {
    std::type_index Type;
    std::string FilterMethod;
};

} // namespace Framework::Utility
