#pragma once
// The registry of data-asset types by name, standing in for runtime type information: an asset file names
// its type ("$type"), and a reference or a resource path can be resolved to a type by its name. Every type
// knows its base type's name, up to DataAsset; only concrete types can be created. The framework's own
// asset types are registered on first use; a later layer registers its types with Register<T>() (DataAssets
// does it for the type it is asked for).
#include "framework/assets/AssetFields.h"
#include "framework/assets/DataAsset.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Framework::Utility {

struct AssetTypeInfo {
    std::string Name;
    std::string BaseName;                               // empty for DataAsset itself
    std::function<std::unique_ptr<DataAsset>()> Create; // empty for an abstract type

    const AssetTypeInfo* Base() const;
    // True for the type itself and every type it derives from.
    bool IsA(std::string_view typeName) const;
};

enum class AssetFieldKind {
    Bool,
    Int,
    Long,
    Float,
    String,
    Vector3,
    Span,
    Enum,
    Reference,
    List,
    Record,
    Unstored
};

// One stored field as a field listing gives it; list elements and record members are listed under their
// container with a dotted name ("_intDefinitions[].Value").
struct AssetFieldInfo {
    std::string Name;
    std::string DeclaringType;
    AssetFieldKind Kind{};
    std::string TypeName; // the enumeration, referenced asset or record type; empty for primitives
};

class AssetTypes {
public:
    template <DataAssetType T> static const AssetTypeInfo& Register() {
        if constexpr (requires { typename T::AssetBase; }) Register<typename T::AssetBase>();
        std::function<std::unique_ptr<DataAsset>()> create;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            create = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
        std::string_view baseName;
        if constexpr (requires { typename T::AssetBase; }) baseName = T::AssetBase::AssetTypeName;
        return Add(T::AssetTypeName, baseName, std::move(create));
    }

    static const AssetTypeInfo* Find(std::string_view name);
    // A new, empty asset of the named concrete type; null (with a logged error) otherwise.
    static std::unique_ptr<DataAsset> Create(std::string_view name);

    // The stored fields of an asset, its base types' fields first; a field is listed once per declaring
    // type, so a name declared again by a derived type appears twice. Members of list elements are listed
    // once under "list[].member".
    static std::vector<AssetFieldInfo> Fields(const DataAsset& asset);
    // The same for a type by name, through a fresh instance; empty for unknown and abstract types.
    static std::vector<AssetFieldInfo> Fields(std::string_view typeName);

private:
    // The framework's own types, so that files can name them before any code asked for them.
    static void RegisterFrameworkAssetTypes();
    static const AssetTypeInfo& Add(std::string_view name, std::string_view baseName,
                                    std::function<std::unique_ptr<DataAsset>()> create);
};

} // namespace Framework::Utility
