#pragma once
// What the framework knows about a registered type, in place of the platform's runtime reflection: its
// names, base type, generic shape and the fields it declares (listed once, explicitly, with TypeBuilder).
// Every registered type derives, directly or through its bases, from the root Object() type, which has
// no fields. (Data assets describe their stored fields to AssetTypes through VisitFields instead; this is
// for any other type a lookup needs to know.) Descriptors live for the whole run and are registered when
// first built.
// Invariant: a descriptor's address is its identity; Find by name returns the one registered first.
#include "framework/FieldDescriptor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utility {

template <class T> class TypeBuilder;

class TypeDescriptor {
public:
    TypeDescriptor(const TypeDescriptor&) = delete;
    TypeDescriptor& operator=(const TypeDescriptor&) = delete;

    // "Box`1" for FullName "Game.Box`1".
    const std::string& Name() const { return _name; }
    const std::string& FullName() const { return _fullName; }
    // FullName followed by ", " and the module name.
    std::string AssemblyQualifiedName() const { return _fullName + ", " + _assembly; }

    const TypeDescriptor* BaseType() const { return _base; }
    bool IsGenericType() const { return _isGenericDefinition || _genericDefinition != nullptr; }
    bool IsGenericTypeDefinition() const { return _isGenericDefinition; }
    // The definition of a generic type (a definition is its own); null for other types.
    const TypeDescriptor* GetGenericTypeDefinition() const {
        return _isGenericDefinition ? this : _genericDefinition;
    }
    // other is this type or derives from it.
    bool IsAssignableFrom(const TypeDescriptor& other) const;

    const std::vector<FieldDescriptor>& DeclaredFields() const { return _fields; }

    // The root of every registered type.
    static const TypeDescriptor& Object();
    // A generic definition, such as "Game.Box`1", for constructed types to name.
    static const TypeDescriptor& DefineGeneric(std::string fullName, const TypeDescriptor* base = nullptr,
                                               std::string assembly = "Pairpath");
    // By assembly-qualified name or full name.
    static const TypeDescriptor* Find(std::string_view name);
    static std::vector<const TypeDescriptor*> All();

private:
    template <class T> friend class TypeBuilder;

    TypeDescriptor(std::string fullName, std::string assembly);
    static const TypeDescriptor& Register(std::unique_ptr<TypeDescriptor> type);

    std::string _fullName;
    std::string _name;
    std::string _assembly;
    const TypeDescriptor* _base = nullptr;
    bool _isGenericDefinition = false;
    const TypeDescriptor* _genericDefinition = nullptr;
    std::vector<FieldDescriptor> _fields;
};

} // namespace Framework::Utility
