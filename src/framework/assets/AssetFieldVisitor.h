#pragma once
// What a data asset tells about its stored fields, since C++ cannot list them by itself. Each asset walks
// its fields (base class first) through a visitor; loading from JSON, deep copies, field listings and the
// remapping of asset references are visitors. The visitor sees primitive slots it may read or overwrite,
// references to other data assets, lists and nested records; a field that is not stored (a scene object
// reference) is only named.
#include "engine/math/Vector3.h"
#include "framework/values/TimeSpan.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Framework::Utility {

class DataAsset;

// An enumeration field seen as its integer value, with the names an author may write instead.
struct EnumSlot {
    std::string_view TypeName;
    std::span<const std::string_view> Names; // Names[i] is the name of value i; gaps are empty
    std::function<std::int64_t()> Get;
    std::function<void(std::int64_t)> Set;
};

// A field that refers to another data asset (or to none).
struct AssetSlot {
    std::string_view TypeName; // the static type of the field
    std::function<DataAsset*()> Get;
    // False (and nothing changes) when the asset is not of the field's type; null is always accepted.
    std::function<bool(DataAsset*)> Set;
};

class AssetFieldVisitor {
public:
    virtual ~AssetFieldVisitor() = default;

    // The fields reported next are declared by this type (an asset class or a nested record).
    virtual void DeclaringType(std::string_view /*typeName*/) {}

    virtual void Field(std::string_view /*name*/, bool& /*value*/) {}
    virtual void Field(std::string_view /*name*/, std::int32_t& /*value*/) {}
    virtual void Field(std::string_view /*name*/, std::int64_t& /*value*/) {}
    virtual void Field(std::string_view /*name*/, float& /*value*/) {}
    virtual void Field(std::string_view /*name*/, std::string& /*value*/) {}
    virtual void Field(std::string_view /*name*/, engine::Vector3& /*value*/) {}
    virtual void Field(std::string_view /*name*/, TimeSpan& /*value*/) {}
    virtual void Field(std::string_view /*name*/, const EnumSlot& /*slot*/) {}
    virtual void Reference(std::string_view /*name*/, const AssetSlot& /*slot*/) {}
    // A field held only at run time, never stored with the asset.
    virtual void Unstored(std::string_view /*name*/, std::string_view /*typeName*/) {}

    // A list: the visitor answers how many elements it should hold (a reader resizes it to that), then
    // each element is visited between BeginElement and EndElement under the empty name.
    virtual std::size_t BeginList(std::string_view /*name*/, std::size_t size) { return size; }
    virtual void BeginElement(std::size_t /*index*/) {}
    virtual void EndElement() {}
    virtual void EndList() {}

    // A nested record: false skips its fields.
    virtual bool BeginRecord(std::string_view /*name*/, std::string_view /*typeName*/) { return true; }
    virtual void EndRecord() {}
};

} // namespace Framework::Utility
