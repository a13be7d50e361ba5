#pragma once
// A data asset with no fields whose only purpose is to be a unique identity that assets and scenes can
// refer to; no code reads anything from it.
#include "framework/assets/DataAsset.h"
#include "framework/assets/DataAssetOf.h"

#include <string_view>

namespace Framework::Utility {

class ScriptableTag : public DataAssetOf<ScriptableTag, DataAsset> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableTag";
};

} // namespace Framework::Utility
