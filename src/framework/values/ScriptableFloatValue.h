#pragma once
// A shared 32-bit float held in a data asset; NaN equals NaN and 0.0 equals -0.0 for change notification.
#include "framework/assets/DataAssetOf.h"
#include "framework/values/ScriptableValue.h"

#include <string_view>

namespace Framework::Utility {

class ScriptableFloatValue : public DataAssetOf<ScriptableFloatValue, ScriptableValue<float>> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableFloatValue";
    using DataAssetOf::DataAssetOf;
};

} // namespace Framework::Utility
