#pragma once
// Questions about registered types (TypeDescriptor): generic shape, derivation from a generic definition,
// and the list of every type registered so far.
#include "framework/TypeDescriptor.h"

#include <vector>

namespace Framework::Utility {

class TypeExtensionsUtility {
public:
    TypeExtensionsUtility() = delete;

    // Generic and not a generic definition.
    static bool IsConstructedGenericType(const TypeDescriptor& type) {
        return type.IsGenericType() && !type.IsGenericTypeDefinition();
    }
    // True if type or one of its bases is generic with toCompare as its definition (a definition being
    // its own).
    static bool CheckGenericType(const TypeDescriptor& type, const TypeDescriptor& toCompare) {
        for (const TypeDescriptor* t = &type; t; t = t->BaseType())
            if (t->IsGenericType() && t->GetGenericTypeDefinition() == &toCompare) return true;
        return false;
    }
    // Every registered type, in registration order. A type is registered when its descriptor is first built.
    static std::vector<const TypeDescriptor*> GetAllTypes() { return TypeDescriptor::All(); }
};

} // namespace Framework::Utility
