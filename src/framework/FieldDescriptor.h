#pragma once
// One field of a registered type, as the reflection helpers see it: its name, declaring type, visibility,
// whether it is stored, and what kind of value it holds. Fields that refer to data assets or embed other
// registered objects (alone, or in a std::vector or std::array) can be read and written through the
// owner's address; plain values (numbers, enumerations, texts, other generic values) are never walked.
#include <cstddef>
#include <functional>
#include <string>

namespace Framework::Utility {

class DataAsset;
class TypeDescriptor;

enum class FieldAttributes : unsigned {
    NonPublic = 0,
    Public = 1,
    Static = 2,
    NotStored = 4, // a public field the serializer skips
    Stored = 8,    // a non-public field the serializer keeps
};
constexpr FieldAttributes operator|(FieldAttributes a, FieldAttributes b) {
    return static_cast<FieldAttributes>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(FieldAttributes flags, FieldAttributes flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

enum class FieldKind {
    Value,          // never walked
    AssetReference, // A*, A a data asset
    Object,         // an embedded registered object
    AssetSequence,  // a vector or array of A*
    ObjectSequence, // a vector or array of embedded registered objects
};

class FieldDescriptor {
public:
    struct Access {
        std::function<std::size_t(void*)> Count;
        std::function<void*(void*, std::size_t)> ObjectAt;
        std::function<DataAsset*(void*, std::size_t)> AssetAt;
        std::function<bool(void*, std::size_t, DataAsset*)> SetAssetAt;
    };

    FieldDescriptor(std::string name, const TypeDescriptor& declaringType, FieldAttributes attributes, FieldKind kind,
                    const TypeDescriptor& (*elementType)(), Access access)
        : _name(std::move(name)), _declaringType(&declaringType), _attributes(attributes), _kind(kind),
          _elementType(elementType), _access(std::move(access)) {}

    const std::string& Name() const { return _name; }
    const TypeDescriptor& DeclaringType() const { return *_declaringType; }
    FieldAttributes Attributes() const { return _attributes; }
    FieldKind Kind() const { return _kind; }
    bool IsPublic() const { return HasFlag(_attributes, FieldAttributes::Public); }
    bool IsStatic() const { return HasFlag(_attributes, FieldAttributes::Static); }
    // Public fields not marked as not stored, and non-public fields marked as stored; never statics.
    bool IsStored() const {
        if (IsStatic()) return false;
        return IsPublic() ? !HasFlag(_attributes, FieldAttributes::NotStored) : HasFlag(_attributes, FieldAttributes::Stored);
    }
    // The referenced, embedded or element type; null for plain values.
    const TypeDescriptor* ElementType() const { return _elementType ? &_elementType() : nullptr; }

    // Walkable kinds only. owner is the address of an object of the declaring type.
    std::size_t Count(void* owner) const { return _access.Count ? _access.Count(owner) : 0; }
    void* ObjectAt(void* owner, std::size_t i) const { return _access.ObjectAt(owner, i); }
    DataAsset* AssetAt(void* owner, std::size_t i) const { return _access.AssetAt(owner, i); }
    // False (nothing written) when value is not of the field's asset type.
    bool SetAssetAt(void* owner, std::size_t i, DataAsset* value) const { return _access.SetAssetAt(owner, i, value); }

private:
    std::string _name;
    const TypeDescriptor* _declaringType;
    FieldAttributes _attributes;
    FieldKind _kind;
    const TypeDescriptor& (*_elementType)(); // resolved on use: a type may refer to itself
    Access _access;
};

} // namespace Framework::Utility
