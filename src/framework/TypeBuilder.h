#pragma once
// Registers a type with the framework's reflection by listing its base and fields once, where C++ has no
// runtime reflection of its own. A type exposes its descriptor through a static StaticType():
//
//   struct Tile : Piece {
//       int Column = 0;
//       static inline int Made = 0;
//       static const TypeDescriptor& StaticType() {
//           static const TypeDescriptor& type = TypeBuilder<Tile>("Game.Tile")
//               .Base<Piece>()
//               .Field("Column", &Tile::Column)
//               .Field("_cache", &Tile::_cache, FieldAttributes::NonPublic)
//               .Field("Made", &Tile::Made)   // static: a pointer, not a member pointer
//               .Build();
//           return type;
//       }
//   };
#include "framework/TypeDescriptor.h"

#include <concepts>
#include <memory>
#include <type_traits>

namespace Framework::Utility {

template <class X>
concept Registered = requires {
    { X::StaticType() } -> std::same_as<const TypeDescriptor&>;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(std::string fullName, std::string assembly = "Pairpath")
        : _type(new TypeDescriptor(std::move(fullName), std::move(assembly))) {
        _type->_base = &TypeDescriptor::Object();
    }

    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && Registered<B>);
        _type->_base = &B::StaticType();
        return *this;
    }

    // Marks the type as built from a generic definition (see TypeDescriptor::DefineGeneric).
    TypeBuilder& GenericOf(const TypeDescriptor& definition) {
        _type->_genericDefinition = &definition;
        return *this;
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member, FieldAttributes attributes = FieldAttributes::Public) {
        (void)member; // names the member so the list cannot drift from the class
        _type->_fields.emplace_back(std::move(name), *_type, attributes);
        return *this;
    }
    template <class M>
    TypeBuilder& Field(std::string name, M* staticMember,
                       FieldAttributes attributes = FieldAttributes::Public) {
        (void)staticMember;
        _type->_fields.emplace_back(std::move(name), *_type, attributes | FieldAttributes::Static);
        return *this;
    }

    const TypeDescriptor& Build() { return TypeDescriptor::Register(std::move(_type)); }

private:
    std::unique_ptr<TypeDescriptor> _type;
};

} // namespace Framework::Utility
