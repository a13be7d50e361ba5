#pragma once
// A shared text held in a data asset; the base of the localized texts.
#include "framework/assets/DataAssetOf.h"
#include "framework/values/ScriptableValue.h"

#include <string>
#include <string_view>

namespace Framework::Utility {

class ScriptableStringValue : public DataAssetOf<ScriptableStringValue, ScriptableValue<std::string>> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableStringValue";
    using DataAssetOf::DataAssetOf;
};

} // namespace Framework::Utility
