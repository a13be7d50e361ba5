#pragma once
// What the framework knows about a registered type, in place of the platform's runtime reflection: its
// names, base type, generic shape and the fields it declares (listed once, explicitly, with TypeBuilder).
// Every registered type derives, directly or through its bases, from the root Object() type, which has
// no fields. Descriptors live for the whole run and are registered when first built.
// Invariant: a descriptor's address is its identity; Find by name returns the one registered first.
#include "framework/FieldDescriptor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utility {

class DataAsset;

template <class T>
class TypeBuilder;

class TypeDescriptor {
public:
    TypeDescriptor(const TypeDescriptor&) = delete;
    TypeDescriptor& operator=(const TypeDescriptor&) = delete;

    // "ScriptableValue`1" for FullName "Framework.Utility.ScriptableValue`1".
    const std::string& Name() const { return _name; }
    const std::string& FullName() const { return _fullName; }
    // FullName followed by ", " and the module name.
    std::string AssemblyQualifiedName() const { return _fullName + ", " + _assembly; }

    const TypeDescriptor* BaseType() const { return _base; }
    bool IsGenericType() const { return _isGenericDefinition || _genericDefinition != nullptr; }
    bool IsGenericTypeDefinition() const { return _isGenericDefinition; }
    // The definition of a generic type (a definition is its own); null for other types.
    const TypeDescriptor* GetGenericTypeDefinition() const { return _isGenericDefinition ? this : _genericDefinition; }
    bool IsDataAsset() const { return _isDataAsset; }
    // other is this type or derives from it.
    bool IsAssignableFrom(const TypeDescriptor& other) const;

    const std::vector<FieldDescriptor>& DeclaredFields() const { return _fields; }

    // The address of the base part of an object of this type; null for a type without a registered base.
    void* ToBase(void* owner) const { return _toBase ? _toBase(owner) : nullptr; }
    // The address of an asset of this type as this type (data asset types only).
    void* AssetAddress(DataAsset& asset) const { return _assetAddress ? _assetAddress(asset) : nullptr; }
    // A copy of an asset of this type; null when the type cannot be copied (abstract, not copyable).
    std::shared_ptr<DataAsset> CopyAsset(const DataAsset& asset) const;

    // The root of every registered type.
    static const TypeDescriptor& Object();
    // A generic definition, such as "Framework.Utility.ScriptableValue`1", for constructed types to name.
    static const TypeDescriptor& DefineGeneric(std::string fullName, const TypeDescriptor* base = nullptr,
                                               std::string assembly = "Pairpath");
    // By assembly-qualified name or full name.
    static const TypeDescriptor* Find(std::string_view name);
    static std::vector<const TypeDescriptor*> All();

private:
    template <class T>
    friend class TypeBuilder;

    TypeDescriptor(std::string fullName, std::string assembly);
    static const TypeDescriptor& Register(std::unique_ptr<TypeDescriptor> type);

    std::string _fullName;
    std::string _name;
    std::string _assembly;
    const TypeDescriptor* _base = nullptr;
    bool _isGenericDefinition = false;
    const TypeDescriptor* _genericDefinition = nullptr;
    bool _isDataAsset = false;
    std::vector<FieldDescriptor> _fields;
    void* (*_toBase)(void*) = nullptr;
    void* (*_assetAddress)(DataAsset&) = nullptr;
    std::shared_ptr<DataAsset> (*_copyAsset)(const DataAsset&) = nullptr;
};

} // namespace Framework::Utility
