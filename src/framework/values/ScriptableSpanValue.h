#pragma once
// A shared time span (100-nanosecond ticks) held in a data asset, such as the remaining level time.
#include "framework/assets/DataAssetOf.h"
#include "framework/values/ScriptableValue.h"
#include "framework/values/TimeSpan.h"

#include <string_view>

namespace Framework::Utility {

class ScriptableSpanValue : public DataAssetOf<ScriptableSpanValue, ScriptableValue<TimeSpan>> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableSpanValue";
    using DataAssetOf::DataAssetOf;
};

} // namespace Framework::Utility
