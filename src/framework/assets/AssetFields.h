#pragma once
// Walks one declared field of a data asset through an AssetFieldVisitor, choosing the visitor's slot by the
// field's C++ type: primitives and vectors directly, enumerations by number (with their names when an
// AssetEnum<E> specialisation gives them), pointers to data assets as references, std::vector as lists,
// records that have VisitFields() as nested records, engine handles as unstored fields.
//
//   void VisitFields(AssetFieldVisitor& visitor) override {
//       ScriptableValueBase::VisitFields(visitor);
//       visitor.DeclaringType(AssetTypeName);
//       VisitField(visitor, "_value", _value);
//   }
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/assets/AssetFieldVisitor.h"

#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Framework::Utility {

// Names of an enumeration's values for asset files: specialise with TypeName and Names (value i at i).
template <class E> struct AssetEnum;

template <class E>
concept NamedAssetEnum = std::is_enum_v<E> && requires {
    AssetEnum<E>::TypeName;
    AssetEnum<E>::Names;
};

template <class T>
concept AssetRecord = requires(T& record, AssetFieldVisitor& visitor) {
    record.VisitFields(visitor);
    T::RecordTypeName;
};

template <class T>
concept DataAssetType = std::is_base_of_v<DataAsset, T> && requires {
    T::AssetTypeName;
};

namespace asset_detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<engine::Ref<T>> : std::true_type {};
template <class T> inline constexpr bool Unsupported = false;
} // namespace asset_detail

template <class T> void VisitField(AssetFieldVisitor& visitor, std::string_view name, T& field) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                  std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, engine::Vector3> ||
                  std::is_same_v<T, TimeSpan>) {
        visitor.Field(name, field);
    } else if constexpr (std::is_enum_v<T>) {
        std::span<const std::string_view> names;
        std::string_view typeName = "enum";
        if constexpr (NamedAssetEnum<T>) {
            names = AssetEnum<T>::Names;
            typeName = AssetEnum<T>::TypeName;
        }
        visitor.Field(name, EnumSlot{typeName, names, [&field] { return static_cast<std::int64_t>(field); },
                                     [&field](std::int64_t v) { field = static_cast<T>(v); }});
    } else if constexpr (std::is_pointer_v<T> && DataAssetType<std::remove_cv_t<std::remove_pointer_t<T>>>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
        visitor.Reference(name, AssetSlot{Target::AssetTypeName, [&field]() -> DataAsset* { return field; },
                                          [&field](DataAsset* asset) {
                                              if (!asset) {
                                                  field = nullptr;
                                                  return true;
                                              }
                                              auto* typed = dynamic_cast<Target*>(asset);
                                              if (!typed) return false;
                                              field = typed;
                                              return true;
                                          }});
    } else if constexpr (asset_detail::IsRef<T>::value) {
        visitor.Unstored(name, "SceneObject");
    } else if constexpr (asset_detail::IsVector<T>::value) {
        static_assert(!std::is_same_v<typename T::value_type, bool>, "a list of bools cannot hand out slots");
        auto size = visitor.BeginList(name, field.size());
        field.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            visitor.BeginElement(i);
            VisitField(visitor, std::string_view{}, field[i]);
            visitor.EndElement();
        }
        visitor.EndList();
    } else if constexpr (AssetRecord<T>) {
        if (visitor.BeginRecord(name, T::RecordTypeName)) {
            field.VisitFields(visitor);
            visitor.EndRecord();
        }
    } else {
        static_assert(asset_detail::Unsupported<T>, "this field type cannot be stored in a data asset");
    }
}

} // namespace Framework::Utility
