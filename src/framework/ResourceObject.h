#pragma once
// A serializable reference to a packaged resource: Guid holds the resource path that is loaded; the other
// fields describe the object as the editor saw it. Its type is resolved by name once and kept.
#include "engine/Json.h"
#include "engine/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Framework::Utility {

class TypeDescriptor;

class ResourceObject {
public:
    std::string Guid;
    std::int64_t LocalId = 0;
    std::int64_t TypeId = 0;
    std::string AssemblyQualifiedTypeName;
    std::string ObjectName;

    // The text of the resource at path Guid; nothing when Guid is empty or no such resource exists.
    std::optional<std::string> Load() const;
    // The same, delivered on the main thread in a later frame.
    engine::Task<std::optional<std::string>> LoadAsynk() const;
    // The registered type named by AssemblyQualifiedTypeName (null for an empty or unknown name),
    // resolved on first use.
    const TypeDescriptor* Type() const;

    static auto JsonFields() {
        return std::tuple{engine::JsonField("Guid", &ResourceObject::Guid),
                          engine::JsonField("LocalId", &ResourceObject::LocalId),
                          engine::JsonField("TypeId", &ResourceObject::TypeId),
                          engine::JsonField("AssemblyQualifiedTypeName", &ResourceObject::AssemblyQualifiedTypeName),
                          engine::JsonField("ObjectName", &ResourceObject::ObjectName)};
    }

private:
    mutable std::optional<const TypeDescriptor*> _type;
};

} // namespace Framework::Utility
