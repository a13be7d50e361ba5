#pragma once
// Registers a type with the framework's reflection by listing its base and fields once, where C++ has no
// runtime reflection of its own. A type exposes its descriptor through a static StaticType():
//
//   struct Palette : DataAsset {
//       std::string Title;
//       Palette* Fallback = nullptr;
//       std::vector<Swatch> Swatches;   // Swatch is registered too
//       static const TypeDescriptor& StaticType() {
//           static const TypeDescriptor& type = TypeBuilder<Palette>("Game.Palette")
//               .Base<DataAsset>()
//               .Field("Title", &Palette::Title)
//               .Field("Fallback", &Palette::Fallback)
//               .Field("Swatches", &Palette::Swatches)
//               .Field("_cache", &Palette::_cache, FieldAttributes::NonPublic)
//               .Build();
//           return type;
//       }
//       const TypeDescriptor& GetReflectedType() const override { return StaticType(); }
//   };
//
// A field's kind follows from its C++ type: a pointer to a registered data asset, an embedded registered
// object, a std::vector or std::array of either, or a plain value.
#include "framework/DataAsset.h"
#include "framework/TypeDescriptor.h"

#include <array>
#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

namespace Framework::Utility {

template <class X>
concept Registered = requires {
    { X::StaticType() } -> std::same_as<const TypeDescriptor&>;
};

namespace reflection_detail {

template <class M>
struct Element {
    static constexpr bool IsSequence = false;
};
template <class E, class A>
struct Element<std::vector<E, A>> {
    static constexpr bool IsSequence = true;
    using type = E;
};
template <class E, std::size_t N>
struct Element<std::array<E, N>> {
    static constexpr bool IsSequence = true;
    using type = E;
};

template <class E>
constexpr bool IsAssetPointer = std::is_pointer_v<E> && std::is_base_of_v<DataAsset, std::remove_pointer_t<E>> &&
                                !std::is_const_v<std::remove_pointer_t<E>> && Registered<std::remove_pointer_t<E>>;
template <class E>
constexpr bool IsEmbedded = std::is_class_v<E> && Registered<E> && !std::is_base_of_v<DataAsset, E>;

// Element access over one value (a sequence of one) or a sequence.
template <class Owner, class M>
struct Slots {
    static std::size_t Count(Owner& owner, M Owner::*member) {
        if constexpr (Element<M>::IsSequence) return (owner.*member).size();
        else return 1;
    }
    static auto& At(Owner& owner, M Owner::*member, std::size_t i) {
        if constexpr (Element<M>::IsSequence) return (owner.*member)[i];
        else return owner.*member;
    }
};

} // namespace reflection_detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string fullName, std::string assembly = "Pairpath")
        : _type(new TypeDescriptor(std::move(fullName), std::move(assembly))) {
        _type->_base = &TypeDescriptor::Object();
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            _type->_isDataAsset = true;
            _type->_assetAddress = [](DataAsset& asset) -> void* { return dynamic_cast<T*>(&asset); };
            if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
                _type->_copyAsset = [](const DataAsset& asset) -> std::shared_ptr<DataAsset> {
                    return std::make_shared<T>(dynamic_cast<const T&>(asset));
                };
        }
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && Registered<B>);
        _type->_base = &B::StaticType();
        _type->_toBase = [](void* owner) -> void* { return static_cast<B*>(static_cast<T*>(owner)); };
        return *this;
    }

    // Marks the type as built from a generic definition (see TypeDescriptor::DefineGeneric).
    TypeBuilder& GenericOf(const TypeDescriptor& definition) {
        _type->_genericDefinition = &definition;
        return *this;
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member, FieldAttributes attributes = FieldAttributes::Public) {
        using namespace reflection_detail;
        using E = typename std::conditional_t<Element<M>::IsSequence, Element<M>, std::type_identity<M>>::type;
        using S = Slots<T, M>;
        FieldDescriptor::Access access;
        FieldKind kind = FieldKind::Value;
        const TypeDescriptor& (*elementType)() = nullptr;
        if constexpr (IsAssetPointer<E>) {
            using A = std::remove_pointer_t<E>;
            kind = Element<M>::IsSequence ? FieldKind::AssetSequence : FieldKind::AssetReference;
            elementType = &A::StaticType;
            access.Count = [member](void* o) { return S::Count(*static_cast<T*>(o), member); };
            access.AssetAt = [member](void* o, std::size_t i) -> DataAsset* {
                return S::At(*static_cast<T*>(o), member, i);
            };
            access.SetAssetAt = [member](void* o, std::size_t i, DataAsset* value) {
                auto* typed = dynamic_cast<A*>(value);
                if (value && !typed) return false;
                S::At(*static_cast<T*>(o), member, i) = typed;
                return true;
            };
        } else if constexpr (IsEmbedded<E>) {
            kind = Element<M>::IsSequence ? FieldKind::ObjectSequence : FieldKind::Object;
            elementType = &E::StaticType;
            access.Count = [member](void* o) { return S::Count(*static_cast<T*>(o), member); };
            access.ObjectAt = [member](void* o, std::size_t i) -> void* {
                return &S::At(*static_cast<T*>(o), member, i);
            };
        }
        _type->_fields.emplace_back(std::move(name), *_type, attributes, kind, elementType, std::move(access));
        return *this;
    }

    // A static field: listed for lookups, never walked.
    template <class M>
    TypeBuilder& Field(std::string name, M* staticMember, FieldAttributes attributes = FieldAttributes::Public) {
        (void)staticMember;
        _type->_fields.emplace_back(std::move(name), *_type, attributes | FieldAttributes::Static, FieldKind::Value,
                                    nullptr, FieldDescriptor::Access{});
        return *this;
    }

    const TypeDescriptor& Build() { return TypeDescriptor::Register(std::move(_type)); }

private:
    std::unique_ptr<TypeDescriptor> _type;
};

} // namespace Framework::Utility
