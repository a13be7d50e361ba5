#pragma once
// One field of a type registered with TypeBuilder: its name, the type that declares it, its visibility,
// whether it is static, and whether the serializer stores it.
#include <string>

namespace Framework::Utility {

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

class FieldDescriptor {
public:
    FieldDescriptor(std::string name, const TypeDescriptor& declaringType, FieldAttributes attributes)
        : _name(std::move(name)), _declaringType(&declaringType), _attributes(attributes) {}

    const std::string& Name() const { return _name; }
    const TypeDescriptor& DeclaringType() const { return *_declaringType; }
    FieldAttributes Attributes() const { return _attributes; }
    bool IsPublic() const { return HasFlag(_attributes, FieldAttributes::Public); }
    bool IsStatic() const { return HasFlag(_attributes, FieldAttributes::Static); }
    // Public fields not marked as not stored, and non-public fields marked as stored; never statics.
    bool IsStored() const {
        if (IsStatic()) return false;
        return IsPublic() ? !HasFlag(_attributes, FieldAttributes::NotStored)
                          : HasFlag(_attributes, FieldAttributes::Stored);
    }

private:
    std::string _name;
    const TypeDescriptor* _declaringType;
    FieldAttributes _attributes;
};

} // namespace Framework::Utility
