#pragma once
// A shared three-float vector held in a data asset; equal only when all three components are.
#include "engine/math/Vector3.h"
#include "framework/assets/DataAssetOf.h"
#include "framework/values/ScriptableValue.h"

#include <string_view>

namespace Framework::Utility {

class ScriptableVector3Value : public DataAssetOf<ScriptableVector3Value, ScriptableValue<engine::Vector3>> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableVector3Value";
    using DataAssetOf::DataAssetOf;
};

} // namespace Framework::Utility
