#pragma once
// A serializable reference to a packaged data asset: Guid holds the resource path that is loaded (the
// asset's name, as DataAssets knows it); the other fields describe the object as the editor saw it. Its
// type is resolved by name once and kept.
#include "engine/async/Task.h"
#include "engine/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Framework::Utility {

class DataAsset;
struct AssetTypeInfo;

class ResourceObject {
public:
    std::string Guid;
    std::int64_t LocalId = 0;
    std::int64_t TypeId = 0;
    std::string AssemblyQualifiedTypeName;
    std::string ObjectName;

    // The asset at path Guid; null when Guid is empty or the asset cannot be loaded (logged by DataAssets).
    DataAsset* Load() const;
    // The same, delivered on the main thread in a later frame.
    engine::Task<DataAsset*> LoadAsynk() const;
    // The asset type named by AssemblyQualifiedTypeName ("Namespace.Type, Module" or the bare type name),
    // resolved on first use; null for an empty or unknown name.
    const AssetTypeInfo* Type() const;

    static auto JsonFields() {
        return std::tuple{
            engine::JsonField("Guid", &ResourceObject::Guid),
            engine::JsonField("LocalId", &ResourceObject::LocalId),
            engine::JsonField("TypeId", &ResourceObject::TypeId),
            engine::JsonField("AssemblyQualifiedTypeName", &ResourceObject::AssemblyQualifiedTypeName),
            engine::JsonField("ObjectName", &ResourceObject::ObjectName)};
    }

private:
    mutable std::optional<const AssetTypeInfo*> _type;
};

} // namespace Framework::Utility
