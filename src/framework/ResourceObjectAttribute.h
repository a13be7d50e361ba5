#pragma once
// What an editor offers for a ResourceObject field: packaged resources of Type, narrowed by the named
// filter method of the owner.
#include <string>

namespace Framework::Utility {

class TypeDescriptor;

struct ResourceObjectAttribute {
    const TypeDescriptor* Type = nullptr;
    std::string FilterMethod;
};

} // namespace Framework::Utility
