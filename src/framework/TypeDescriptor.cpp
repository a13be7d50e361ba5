/*
 * Keeps registered type descriptors in one list and answers lookups and derivation questions from
 * it. Register takes ownership of a descriptor and returns a reference that other code compares by
 * address, while the _base pointers link descriptors into chains that IsAssignableFrom walks.
 */
#include "framework/TypeDescriptor.h"

namespace Framework::Utility {
namespace {

// Built on first use, so types can register during static initialization, whatever order the
// source files initialize in.
std::vector<std::unique_ptr<TypeDescriptor>>& Registry() {
    static std::vector<std::unique_ptr<TypeDescriptor>> registry;
    return registry;
}

} // namespace

TypeDescriptor::TypeDescriptor(std::string fullName, std::string assembly)
    : _fullName(std::move(fullName)), _assembly(std::move(assembly)) {
    // "Game.Tile" gives "Tile"; a name without a dot is used whole.
    auto dot = _fullName.rfind('.');
    _name = dot == std::string::npos ? _fullName : _fullName.substr(dot + 1);
}

const TypeDescriptor& TypeDescriptor::Register(std::unique_ptr<TypeDescriptor> type) {
    // The list holds pointers, so growing it moves those and not the descriptors, and references
    // handed out earlier stay valid.
    Registry().push_back(std::move(type));
    return *Registry().back();
}

const TypeDescriptor& TypeDescriptor::Object() {
    static const TypeDescriptor& root =
        Register(std::unique_ptr<TypeDescriptor>(new TypeDescriptor("System.Object", "mscorlib")));
    return root;
}

const TypeDescriptor& TypeDescriptor::DefineGeneric(std::string fullName, const TypeDescriptor* base,
                                                    std::string assembly) {
    std::unique_ptr<TypeDescriptor> type(new TypeDescriptor(std::move(fullName), std::move(assembly)));
    type->_base = base ? base : &Object();
    type->_isGenericDefinition = true;
    return Register(std::move(type));
}

bool TypeDescriptor::IsAssignableFrom(const TypeDescriptor& other) const {
    // Starts at other itself, so a type is assignable from itself.
    for (const TypeDescriptor* t = &other; t; t = t->_base) {
        if (t == this) {
            return true;
        }
    }
    return false;
}

const TypeDescriptor* TypeDescriptor::Find(std::string_view name) {
    for (const auto& type : Registry()) {
        if (type->_fullName == name || type->AssemblyQualifiedName() == name) {
            return type.get();
        }
    }
    return nullptr;
}

std::vector<const TypeDescriptor*> TypeDescriptor::All() {
    std::vector<const TypeDescriptor*> all;
    all.reserve(Registry().size());
    for (const auto& type : Registry()) {
        all.push_back(type.get());
    }
    return all;
}

} // namespace Framework::Utility
