#pragma once
// Fills in the type name and the copy of a concrete data-asset class, so that the class itself only
// declares its fields:
//
//   class ScriptableIntValue : public DataAssetOf<ScriptableIntValue, ScriptableValue<std::int32_t>> {
//   public:
//       static constexpr std::string_view AssetTypeName = "ScriptableIntValue";
//       using DataAssetOf::DataAssetOf;
//   };
//
// The copy is the class's copy constructor, so a class whose members must not be copied as they are
// (listener lists) says so in its own copy constructor.
#include "framework/assets/DataAsset.h"

#include <memory>
#include <string_view>

namespace Framework::Utility {

template <class Derived, class Base> class DataAssetOf : public Base {
public:
    using AssetBase = Base;
    using Base::Base;

    std::string_view TypeName() const override { return Derived::AssetTypeName; }
    std::unique_ptr<DataAsset> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace Framework::Utility
