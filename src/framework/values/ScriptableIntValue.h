#pragma once
// A shared 32-bit integer held in a data asset (the selected level, board size, stars, aid counters).
#include "framework/assets/DataAssetOf.h"
#include "framework/values/ScriptableValue.h"

#include <cstdint>
#include <string_view>

namespace Framework::Utility {

class ScriptableIntValue : public DataAssetOf<ScriptableIntValue, ScriptableValue<std::int32_t>> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableIntValue";
    using DataAssetOf::DataAssetOf;
};

} // namespace Framework::Utility
