#pragma once
// A shared on/off switch held in a data asset (the timer switches, the unlocking flag).
#include "framework/assets/DataAssetOf.h"
#include "framework/values/ScriptableValue.h"

#include <string_view>

namespace Framework::Utility {

class ScriptableBoolValue : public DataAssetOf<ScriptableBoolValue, ScriptableValue<bool>> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableBoolValue";
    using DataAssetOf::DataAssetOf;
};

} // namespace Framework::Utility
