#pragma once
// A shared handle to a scene object held in a data asset. A scene object cannot be stored with an asset, so
// the value always starts empty and is set at run time; two values are equal when they name the same object
// (a destroyed object and an empty handle differ until the handle is cleared).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/assets/DataAssetOf.h"
#include "framework/values/ScriptableValue.h"

#include <string_view>

namespace GraphVariables {

class ScriptableSceneObjectValue
    : public Framework::Utility::DataAssetOf<
          ScriptableSceneObjectValue, Framework::Utility::ScriptableValue<engine::Ref<engine::GameObject>>> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableSceneObjectValue";
    using DataAssetOf::DataAssetOf;
};

} // namespace GraphVariables

namespace Framework::Utility {
using GraphVariables::ScriptableSceneObjectValue;
} // namespace Framework::Utility
